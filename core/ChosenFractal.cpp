// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ChosenFractal.h"

// OpenFractalWindow empties the name before returning, but leaves the source.
std::string ChosenFractalName;
std::string ChosenFractalSource;
std::string FramesFileAuthor;
