// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts a line down to the part near the picture, so that frames far outside
// the window (or beyond any sensible coordinate) never reach the rasteriser.
#pragma once

#include "iterated/WorldLayout.h"

#include <optional>

struct PixelSegment {
    PixelPosition from;
    PixelPosition to;
};

struct PixelBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The part of the segment inside the box, none when nothing of it is inside or
// a coordinate is not a finite number. The direction is kept.
std::optional<PixelSegment> clipSegment(PixelSegment segment, PixelBox box);
