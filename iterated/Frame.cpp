// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/Frame.h"

#include "iterated/DefaultFrameColor.h"

WorldPoint operator+(WorldPoint a, WorldPoint b)
{
    return {a.X + b.X, a.Y + b.Y};
}

WorldPoint operator-(WorldPoint a, WorldPoint b)
{
    return {a.X - b.X, a.Y - b.Y};
}

WorldPoint Vector1(const Frame& frame)
{
    return frame.Point1 - frame.Vertex;
}

WorldPoint Vector2(const Frame& frame)
{
    return frame.Point2 - frame.Vertex;
}

WorldPoint fourthCorner(const Frame& frame)
{
    // Point1 already includes Vertex, so adding the second vector reaches the far corner: for the
    // default frame (0.625, 0.375) + (0, 0.25) = (0.625, 0.625).
    return frame.Point1 + Vector2(frame);
}

WorldPoint mapPoint(const Frame& frame, WorldPoint point)
{
    const WorldPoint first = Vector1(frame);
    const WorldPoint second = Vector2(frame);
    // The two vectors are the map's columns: with the default frame, point (1, 0) gives X = 0.375
    // + 1 * 0.25 + 0 * 0 = 0.625, which is Point1.X.
    return {frame.Vertex.X + point.X * first.X + point.Y * second.X,
            frame.Vertex.Y + point.X * first.Y + point.Y * second.Y};
}

Frame defaultFrame()
{
    Frame frame;
    frame.Vertex = {0.375f, 0.375f};
    frame.Point1 = {0.625f, 0.375f};
    frame.Point2 = {0.375f, 0.625f};
    frame.Color = static_cast<int32_t>(YellowColor);
    return frame;
}
