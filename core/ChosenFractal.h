// SPDX-License-Identifier: GPL-3.0-or-later
// The Choose Fractal dialog's result, handed on to the window being opened, and
// the description and author of a frames file being loaded.
#pragma once

#include <string>

extern std::string ChosenFractalName;
extern std::string ChosenFractalSource;
extern std::string FramesFileAuthor;
