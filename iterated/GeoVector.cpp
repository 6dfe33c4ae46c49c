// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/GeoVector.h"

#include <cmath>

namespace {
// Vector arithmetic by value: each function changes its copy and returns it. ScaleBy and RotateBy
// refresh the cached Length through UpdateLength, while Normalize divides by the Length it is
// given, so after setting coordinates directly call UpdateLength first.
constexpr double Pi = 3.14159265358979323846;
}

GeoVector UpdateLength(GeoVector vector)
{
    // Squared as doubles, since the square of a large float would overflow single precision.
    const double x = vector.X, y = vector.Y, z = vector.Z;
    vector.Length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    return vector;
}

GeoVector Normalize(GeoVector vector)
{
    if (vector.Length == 0) {
        vector.X = vector.Y = vector.Z = 0;
        return vector;
    }
    vector.X /= vector.Length;
    vector.Y /= vector.Length;
    vector.Z /= vector.Length;
    return vector;
}

GeoVector ScaleBy(GeoVector vector, float factor)
{
    vector.X *= factor;
    vector.Y *= factor;
    vector.Z *= factor;
    return UpdateLength(vector);
}

GeoVector RotateBy(GeoVector vector, float angle)
{
    // The angle in radians is held in single precision, as turns have always been computed.
    const float radians = static_cast<float>(angle * Pi / 180.0);
    const double c = std::cos(static_cast<double>(radians));
    const double s = std::sin(static_cast<double>(radians));
    // Both results need the old X and Y, so these are copied before X is overwritten.
    const double x = vector.X, y = vector.Y;
    vector.X = static_cast<float>(x * c - y * s);
    vector.Y = static_cast<float>(x * s + y * c);
    vector.Z = 0;
    return UpdateLength(vector);
}
