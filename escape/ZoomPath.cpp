// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/ZoomPath.h"

#include <cmath>

namespace {
// In a mirrored region low is the greater of the two, and the width is negative.
struct Span {
    double low, high;
};

// One axis at t: with equal widths the centre moves evenly, the limit of the
// formula as the widths come together.
Span spanAt(Span a, Span b, double t)
{
    const double wA = a.high - a.low, wB = b.high - b.low;
    const double w = wA * std::pow(wB / wA, t);
    // From 0..4 to 0..1 at t = 0.5, w is 4 * sqrt(1/4) = 2 and moved is 2/3; the centre goes from
    // 2 to 1, giving 0..2, so the shared edge at 0 stays put. Equal widths would divide 0 by 0
    // here.
    const double moved = wA == wB ? t : (wA - w) / (wA - wB);
    const double cA = a.low + wA / 2, cB = b.low + wB / 2;
    const double c = cA + (cB - cA) * moved;
    return {c - w / 2, c + w / 2};
}

bool usable(double ratio)
{
    return std::isfinite(ratio) && ratio > 0;
}
}

std::optional<std::string> zoomPathProblem(const PlaneRegion& from, const PlaneRegion& to)
{
    if (from.width() == 0 || from.height() == 0 || to.width() == 0 || to.height() == 0)
        return std::string("both views need a width and a height other than 0");
    // Widths of opposite sign would give pow a negative base, which has no real result for a
    // fractional t.
    if ((from.width() > 0) != (to.width() > 0) || (from.height() > 0) != (to.height() > 0))
        return std::string("the views must face the same way: one is mirrored where the other "
                           "is not");
    // The quotient of two finite sizes can still overflow to infinity or underflow to 0. The zero
    // test above has to come first, as this divides.
    if (!usable(to.width() / from.width()) || !usable(to.height() / from.height()))
        return std::string("the views differ in size by more than double precision can hold");
    return std::nullopt;
}

PlaneRegion zoomFrameRegion(const PlaneRegion& from, const PlaneRegion& to, int frame, int frames)
{
    // The end frames return the given regions untouched by rounding, and the division below is
    // reached only with frames at least 3.
    if (frame <= 1)
        return from;
    if (frame >= frames)
        return to;
    const double t = static_cast<double>(frame - 1) / (frames - 1);
    const Span across = spanAt({from.left, from.right}, {to.left, to.right}, t);
    const Span up = spanAt({from.bottom, from.top}, {to.bottom, to.top}, t);
    return {across.low, across.high, up.high, up.low};
}
