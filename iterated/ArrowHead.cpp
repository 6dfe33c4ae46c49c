// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/ArrowHead.h"

#include "iterated/GeoVector.h"

#include <cmath>
#include <limits>

namespace {
std::optional<int32_t> wholePixel(double value)
{
    const double rounded = roundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

std::optional<PixelCorner> cornerAt(double x, double y)
{
    const auto wholeX = wholePixel(x);
    const auto wholeY = wholePixel(y);
    if (!wholeX || !wholeY)
        return std::nullopt;
    return PixelCorner{*wholeX, *wholeY};
}

std::optional<PixelCorner> sideEnd(PixelPosition end, GeoVector back, float angle, float length)
{
    const GeoVector side = ScaleBy(Normalize(RotateBy(back, angle)), length);
    return cornerAt(end.x + side.X, end.y + side.Y);
}
}

std::optional<ArrowHead> arrowHeadOf(PixelPosition start, PixelPosition end, float length)
{
    GeoVector back;
    back.X = static_cast<float>(start.x - end.x);
    back.Y = static_cast<float>(start.y - end.y);
    const auto apex = cornerAt(end.x, end.y);
    const auto corner1 = sideEnd(end, back, -ArrowHeadHalfAngle, length);
    const auto corner2 = sideEnd(end, back, ArrowHeadHalfAngle, length);
    if (!apex || !corner1 || !corner2)
        return std::nullopt;
    return ArrowHead{*apex, *corner1, *corner2};
}
