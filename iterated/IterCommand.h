// SPDX-License-Identifier: GPL-3.0-or-later
// The path an iterated-fractal window's "LoadFrames" command may carry.
#pragma once

#include <optional>
#include <string>

// For "LoadFrames(" path ")": the path, from the 12th character up to the last
// one, not included. None for the bare word, which asks for a file.
std::optional<std::string> loadFramesPath(const std::string& tag);
