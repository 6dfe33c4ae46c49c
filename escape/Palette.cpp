// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/Palette.h"

std::array<RgbColor, PaletteSize + 1> Palette{};

void BuildPalette()
{
    // Five runs of 32 entries; each run moves one component in steps of 8 and
    // the others keep the last value stored into them.
    int red = 255, green = 0, blue = 0;
    int entry = 0;
    auto add = [&] { Palette[++entry] = rgbColor(red, green, blue); };
    for (int j = 0; j <= 248; j += 8)
        green = j, add();
    for (int j = 255; j >= 7; j -= 8)
        red = j, add();
    for (int j = 0; j <= 248; j += 8)
        blue = j, add();
    for (int j = 255; j >= 7; j -= 8)
        green = j, add();
    for (int j = 255; j >= 7; j -= 8)
        blue = j, add();
}
