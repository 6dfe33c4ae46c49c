// SPDX-License-Identifier: GPL-3.0-or-later
// The small vector value that builds arrow heads and turns frames.
#pragma once

struct GeoVector {
    float X = 0;
    float Y = 0;
    float Z = 0;      // always 0 in this program
    float Length = 0; // cached Euclidean length

    bool operator==(const GeoVector& other) const
    {
        return X == other.X && Y == other.Y && Z == other.Z && Length == other.Length;
    }
};

GeoVector UpdateLength(GeoVector vector);
// A vector of length 0 becomes (0, 0, 0).
GeoVector Normalize(GeoVector vector);
GeoVector ScaleBy(GeoVector vector, float factor);
// Counter-clockwise in world coordinates (Y up), clockwise in pixels (Y down).
GeoVector RotateBy(GeoVector vector, float angle); // degrees
