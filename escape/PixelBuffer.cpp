#include "escape/PixelBuffer.h"

#include <algorithm>

namespace {
template <typename Paint>
void forEachOutlinePixel(const PixelBuffer& picture, int x1, int y1, int x2, int y2, Paint paint)
{
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    auto visit = [&](int x, int y) {
        if (picture.contains(x, y))
            paint(picture.at(x, y));
    };
    // Only the part inside the picture is walked: a drag may reach far beyond it.
    for (int x = std::max(left, 0); x <= std::min(right, picture.width - 1); ++x) {
        visit(x, top);
        if (bottom != top)
            visit(x, bottom);
    }
    for (int y = std::max(top + 1, 0); y < std::min(bottom, picture.height); ++y) {
        visit(left, y);
        if (right != left)
            visit(right, y);
    }
}
}

void FillPixels(const PixelBuffer& picture, RgbColor color)
{
    const uint32_t pixel = pixelOf(color);
    for (int y = 0; y < picture.height; ++y)
        std::fill_n(&picture.at(0, y), picture.width, pixel);
}

void XorOutline(const PixelBuffer& picture, int x1, int y1, int x2, int y2, RgbColor color)
{
    const uint32_t bits = pixelOf(color) & 0x00FFFFFFu;
    forEachOutlinePixel(picture, x1, y1, x2, y2, [bits](uint32_t& pixel) { pixel ^= bits; });
}

void DrawOutline(const PixelBuffer& picture, int x1, int y1, int x2, int y2, RgbColor color)
{
    const uint32_t value = pixelOf(color);
    forEachOutlinePixel(picture, x1, y1, x2, y2, [value](uint32_t& pixel) { pixel = value; });
}
