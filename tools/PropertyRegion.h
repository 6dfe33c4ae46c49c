// SPDX-License-Identifier: GPL-3.0-or-later
// The region of a window property file, as the picture commands draw it.
#pragma once

#include "escape/WindowProperties.h"

#include <string>

// Reads the four edges as a window loads them. False, after the message on
// standard error, when the file is refused or its region is incomplete.
bool loadPropertyRegion(const std::string& path, WindowProperties& props);
