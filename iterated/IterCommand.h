// SPDX-License-Identifier: GPL-3.0-or-later
// The command words an iterated-fractal window carries out on its Timer2 tick.
#pragma once

#include <optional>
#include <string>

enum class IterCommand {
    Startup,
    NewFrame,
    Refresh,
    RunFractal,
    Stop,
    HideFrames,
    ShowFrames,
    SameColor,
    DifferentColor,
    Converge1,
    Converge2,
    SaveFrames,
    LoadFrames,
    Unknown,
};

// Words compare exactly, letter case included; "SaveFrames" and "LoadFrames"
// by their first ten characters.
IterCommand ParseIterCommand(const std::string& tag);

// For "LoadFrames(" path ")": the path, from the 12th character up to the last
// one, not included. None for the bare word, which asks for a file.
std::optional<std::string> LoadFramesPath(const std::string& tag);
