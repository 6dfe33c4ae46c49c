// SPDX-License-Identifier: GPL-3.0-or-later
// quintara-tool render: an escape-time picture of any size, pixel for pixel as
// a window with a client area of that size draws it, written as a 24-bit
// Windows bitmap (.bmp) or a PNG (.png). The region is the type's default, the
// one given with --region, or that of a window property file (--fpr).
#pragma once

#include <string>
#include <vector>

extern const char* const RenderUsage;

// Exit status: 0 written, 1 the property file was refused or the picture could
// not be written, 2 bad arguments.
int runRender(const std::vector<std::string>& arguments);
