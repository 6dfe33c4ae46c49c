// SPDX-License-Identifier: GPL-3.0-or-later
// Frames for tests, built from their corner points.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>
#include <vector>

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

// The Sierpinski triangle: half-size squares, red at the origin, green to its
// right, blue above it (colours as frame colour values, red in the low byte).
inline std::vector<Frame> sierpinski()
{
    constexpr int32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;
    return {square(0, 0, 0.5f, Red), square(0.5f, 0, 0.5f, Green), square(0, 0.5f, 0.5f, Blue)};
}
