// SPDX-License-Identifier: GPL-3.0-or-later
// The 160 colours the escape-time engines read, built once at start-up.
#pragma once

#include "core/RgbColor.h"

#include <array>

constexpr int PaletteSize = 160;

// Entries 1 to 160 (entry 0 is unused, so entries keep their numbers).
// Filled by BuildPalette and never changed afterwards.
extern std::array<RgbColor, PaletteSize + 1> Palette;

void BuildPalette();
