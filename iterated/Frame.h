// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of an iterated fractal: a parallelogram in world coordinates that
// stands for the affine map carrying the unit square onto it.
#pragma once

#include <cstdint>

struct WorldPoint {
    float X = 0; // world units, to the right
    float Y = 0; // world units, upward

    bool operator==(const WorldPoint& other) const { return X == other.X && Y == other.Y; }
    bool operator!=(const WorldPoint& other) const { return !(*this == other); }
};

WorldPoint operator+(WorldPoint a, WorldPoint b);
WorldPoint operator-(WorldPoint a, WorldPoint b);

struct Frame {
    WorldPoint Vertex; // image of (0, 0)
    WorldPoint Point1; // image of (1, 0)
    WorldPoint Point2; // image of (0, 1)
    int32_t Color = 0; // &H00BBGGRR

    bool operator==(const Frame& other) const
    {
        return Vertex == other.Vertex && Point1 == other.Point1 && Point2 == other.Point2 &&
               Color == other.Color;
    }
    bool operator!=(const Frame& other) const { return !(*this == other); }
};

WorldPoint Vector1(const Frame& frame);
WorldPoint Vector2(const Frame& frame);
// The image of (1, 1); never stored.
WorldPoint fourthCorner(const Frame& frame);

// The frame's affine map applied to a world point.
WorldPoint mapPoint(const Frame& frame, WorldPoint point);

// What "New Frame" creates: a yellow square of side 0.25 in the middle of the
// unit square, first vector right, second up.
Frame defaultFrame();
