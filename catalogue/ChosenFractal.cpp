/*
 * Defines three global strings, empty at start, that pass fractal details between windows.
 */
#include "catalogue/ChosenFractal.h"

std::string ChosenFractalName;
std::string ChosenFractalSource;
std::string FramesFileAuthor;
