// SPDX-License-Identifier: GPL-3.0-or-later
// The 160 colours the escape-time engines read, built once at start-up.
#pragma once

#include <array>
#include <cstdint>

// A colour laid out as red + 256 x green + 65536 x blue.
using RgbColor = uint32_t;

constexpr RgbColor rgbColor(int red, int green, int blue)
{
    return static_cast<RgbColor>(red) | static_cast<RgbColor>(green) << 8 |
           static_cast<RgbColor>(blue) << 16;
}
constexpr int redOf(RgbColor color) { return color & 0xFF; }
constexpr int greenOf(RgbColor color) { return (color >> 8) & 0xFF; }
constexpr int blueOf(RgbColor color) { return (color >> 16) & 0xFF; }

constexpr int PaletteSize = 160;

// Entries 1 to 160 (entry 0 is unused, so entries keep their numbers).
// Filled by BuildPalette and never changed afterwards.
extern std::array<RgbColor, PaletteSize + 1> Palette;

void BuildPalette();
