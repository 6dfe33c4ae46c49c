// SPDX-License-Identifier: GPL-3.0-or-later
// quintara-tool frames: what an iterated-fractal window reads from a stored
// frames file, printed as text, so hand-made and catalogue files can be checked.
#pragma once

#include "iterated/FramesFile.h"

#include <optional>
#include <string>
#include <vector>

extern const char* const FramesUsage;

// A stored frames file as a window reads it; none, after the header check's
// message on standard error, when the file is refused.
std::optional<FramesFile> loadStoredFrames(const std::string& path);

// frames STORED: "Name=", "Author=", then one line per frame. Exit status: 0
// printed, 1 the header check failed (its message on standard error), 2 bad arguments.
int runFrames(const std::vector<std::string>& arguments);
