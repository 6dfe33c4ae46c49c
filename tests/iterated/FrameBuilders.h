// SPDX-License-Identifier: GPL-3.0-or-later
// Frames for tests, built from their corner points.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>

inline Frame frameAt(WorldPoint vertex, WorldPoint point1, WorldPoint point2, int32_t color)
{
    Frame frame;
    frame.Vertex = vertex;
    frame.Point1 = point1;
    frame.Point2 = point2;
    frame.Color = color;
    return frame;
}

// A square frame with its corner at (x, y), first vector right, second up.
inline Frame square(float x, float y, float side, int32_t colour)
{
    return frameAt({x, y}, {x + side, y}, {x, y + side}, colour);
}
