// SPDX-License-Identifier: GPL-3.0-or-later
// How an iterated-fractal window lays the world plane out on its client area:
// the unit square centred, its side three quarters of the smaller dimension.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>
#include <optional>

struct PixelPosition {
    double x = 0; // pixels from the left edge
    double y = 0; // pixels from the top edge
};

struct WorldLayout {
    int width = 0;  // client pixels
    int height = 0; // client pixels
    int16_t PixelsPerUnit = 0;
    float ScaleLeft = 0;   // world X at the left edge
    float ScaleTop = 0;    // world Y at the top edge
    float ScaleWidth = 0;  // world units across
    float ScaleHeight = 0; // world units down; negative, since Y grows upward

    PixelPosition toPixel(WorldPoint point) const;
    WorldPoint toWorld(PixelPosition pixel) const;

    bool operator==(const WorldLayout& other) const;
};

// No layout for a client area without width or height (a minimised window).
std::optional<WorldLayout> layOutWorld(int width, int height);

// The nearest whole number, a half going to the even one.
double roundHalfEven(double value);
