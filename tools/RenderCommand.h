// quintara-tool render: an escape-time picture of any size, pixel for pixel as
// a window with a client area of that size draws it, written as a 24-bit
// Windows bitmap (.bmp) or a PNG (.png).
#pragma once

#include <string>
#include <vector>

extern const char* const RenderUsage;

// Exit status: 0 written, 1 the file could not be written, 2 bad arguments.
int RunRender(const std::vector<std::string>& arguments);
