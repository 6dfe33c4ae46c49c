// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/ParallelogramOutlines.h"

#include "iterated/ClipSegment.h"

#include <cstdlib>
#include <utility>

namespace {
// Lines are cut a little beyond the picture's edges, so their visible part
// keeps the slope of the whole line while far-away ends never reach the loop.
constexpr double ClipMargin = 64;
}

void drawPixelLine(const PixelBuffer& picture, PixelPosition from, PixelPosition to,
                   uint32_t pixel)
{
    const PixelBox box{-ClipMargin, -ClipMargin, picture.width + ClipMargin,
                       picture.height + ClipMargin};
    const std::optional<PixelSegment> visible = clipSegment({from, to}, box);
    if (!visible)
        return;
    int x = static_cast<int>(roundHalfEven(visible->from.x));
    int y = static_cast<int>(roundHalfEven(visible->from.y));
    const int endX = static_cast<int>(roundHalfEven(visible->to.x));
    const int endY = static_cast<int>(roundHalfEven(visible->to.y));
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (picture.contains(x, y))
            picture.at(x, y) = pixel;
        if (x == endX && y == endY)
            return;
        const int twice = 2 * error;
        if (twice >= dy)
            error += dy, x += stepX;
        if (twice <= dx)
            error += dx, y += stepY;
    }
}

void drawParallelogramOutlines(const PixelBuffer& picture, const WorldLayout& layout,
                               const std::vector<Frame>& parallelograms)
{
    for (const Frame& shape : parallelograms) {
        const uint32_t pixel = pixelOf(static_cast<RgbColor>(shape.Color));
        const PixelPosition vertex = layout.toPixel(shape.Vertex);
        const PixelPosition point1 = layout.toPixel(shape.Point1);
        const PixelPosition point2 = layout.toPixel(shape.Point2);
        const PixelPosition corner = layout.toPixel(fourthCorner(shape));
        const std::pair<PixelPosition, PixelPosition> sides[] = {
            {vertex, point1}, {vertex, point2}, {point1, corner}, {point2, corner}};
        for (const auto& [from, to] : sides)
            drawPixelLine(picture, from, to, pixel);
    }
}
