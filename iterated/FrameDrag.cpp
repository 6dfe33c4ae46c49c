// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/FrameDrag.h"

#include "iterated/GeoVector.h"

namespace {
WorldPoint turned(WorldPoint vector, float angle)
{
    GeoVector geo;
    geo.X = vector.X;
    geo.Y = vector.Y;
    geo = RotateBy(geo, angle);
    return {geo.X, geo.Y};
}
}

float rotationStep(int16_t shift)
{
    if (!(shift & CtrlMask))
        return 0;
    // Alt only flips the sign, so Ctrl, Shift and Alt together (2 + 1 + 4 = 7) give -2.
    const float step = (shift & ShiftMask) ? 2.0f : 1.0f;
    return (shift & AltMask) ? -step : step;
}

Frame dragWholeFrame(const Frame& frame, WorldPoint mouse, int16_t shift)
{
    Frame moved = frame;
    // The three corners shift by this one offset, so both vectors keep length and direction.
    const WorldPoint offset = mouse - frame.Vertex;
    moved.Vertex = mouse;
    moved.Point1 = frame.Point1 + offset;
    moved.Point2 = frame.Point2 + offset;
    const float angle = rotationStep(shift);
    if (angle != 0) {
        // The turn needs the points already shifted, because the vectors are measured from the new
        // vertex. Replacing Point1 first does not disturb Vector2, which reads only Vertex and
        // Point2.
        moved.Point1 = moved.Vertex + turned(Vector1(moved), angle);
        moved.Point2 = moved.Vertex + turned(Vector2(moved), angle);
    }
    return moved;
}

Frame dragVectorEnd(const Frame& frame, int16_t point, WorldPoint mouse)
{
    Frame stretched = frame;
    (point == 1 ? stretched.Point1 : stretched.Point2) = mouse;
    return stretched;
}
