// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/PictureEngine.h"

#include "escape/EscapeEngine.h"
#include "escape/MandelbrotLanes.h"
#include "escape/WorkerPool.h"

#include <algorithm>

namespace {
// Points counted together: enough to keep the lanes busy, few enough for the stack.
constexpr int Chunk = 256;

// A pixel's real part depends on its column alone and its imaginary part on
// its row alone, so each is worked out once per picture.
std::vector<float> columnParts(const WindowProperties& props, int width, int height)
{
    std::vector<float> a(std::max(0, width));
    for (int x = 0; x < width; ++x)
        a[x] = PixelPoint(x, 0, width, height, props).a;
    return a;
}

std::vector<float> rowParts(const WindowProperties& props, int width, int height)
{
    std::vector<float> b(std::max(0, height));
    for (int y = 0; y < height; ++y)
        b[y] = PixelPoint(0, y, width, height, props).b;
    return b;
}
}

PictureEngine::PictureEngine(const WindowProperties& props, int width, int height,
                             InstructionSet set)
    : type(props.FractalType == MandelbrotSetType   ? Type::Mandelbrot
           : props.FractalType == CosineFractalType ? Type::Cosine
                                                    : Type::None),
      set(set),
      // Both engines count z and its complex conjugate alike; the cosine also
      // counts -z alike, the Mandelbrot set does not.
      columns(columnParts(props, width, height), type == Type::Cosine),
      rows(rowParts(props, width, height), true)
{
    for (int n = 1; n <= CountLimit; ++n)
        colorOfCount[n] = pixelOf(Palette[2 * n]);
}

void PictureEngine::colorPoints(const float* a, const float* b, const int* index, int count,
                                uint32_t* pixels, int64_t pixelStep) const
{
    uint8_t counts[Chunk];
    if (type == Type::Mandelbrot) {
        MandelbrotCounts(set, a, b, count, counts);
    } else {
        for (int i = 0; i < count; ++i)
            counts[i] = static_cast<uint8_t>(CosineCount(a[i], b[i]));
    }
    for (int i = 0; i < count; ++i)
        pixels[index[i] * pixelStep] = colorOfCount[counts[i]];
}

void PictureEngine::fillLine(const SharedCoordinates& along, float fixed, bool fixedIsA,
                             uint32_t* pixels, int64_t pixelStep) const
{
    float same[Chunk];
    std::fill(same, same + Chunk, fixed);
    const std::vector<float>& values = along.ownValues();
    const int own = static_cast<int>(values.size());
    for (int i = 0; i < own; i += Chunk) {
        const int n = std::min(Chunk, own - i);
        const float* varying = values.data() + i;
        colorPoints(fixedIsA ? same : varying, fixedIsA ? varying : same,
                    along.own().data() + i, n, pixels, pixelStep);
    }
    for (const SharedCoordinates::Copy& copy : along.copies())
        pixels[copy.index * pixelStep] = pixels[copy.source * pixelStep];
}

void PictureEngine::fillRows(uint32_t* pixels, int stride, int first, int count) const
{
    if (!draws())
        return;
    for (int row = 0; row < count; ++row) {
        const int y = first + row;
        if (y < 0 || y >= height())
            continue;
        uint32_t* line = pixels + static_cast<int64_t>(row) * stride;
        const int source = rows.source(y);
        if (source >= first && source < y)
            std::copy_n(pixels + static_cast<int64_t>(source - first) * stride, width(), line);
        else
            fillLine(columns, rows.value(y), false, line, 1);
    }
}

void PictureEngine::fillRowsOnPool(uint32_t* pixels, int stride, int first, int count) const
{
    if (!draws())
        return;
    const int begin = std::max(first, 0), end = std::min(first + count, height());
    auto line = [&](int y) { return pixels + static_cast<int64_t>(y - first) * stride; };
    auto copied = [&](int y) { return rows.source(y) >= begin && rows.source(y) < y; };
    std::vector<int> counted;
    for (int y = begin; y < end; ++y)
        if (!copied(y))
            counted.push_back(y);
    WorkerPool::shared().forEach(static_cast<int>(counted.size()), [&](int task) {
        fillRows(line(counted[task]), stride, counted[task], 1);
    });
    for (int y = begin; y < end; ++y)
        if (copied(y))
            std::copy_n(line(rows.source(y)), width(), line(y));
}

void PictureEngine::fillColumn(const PixelBuffer& picture, int x, int into) const
{
    if (!draws() || x < 0 || x >= width() || into < 0 || into >= picture.width)
        return;
    if (picture.height >= height()) {
        fillLine(rows, columns.value(x), true, &picture.at(into, 0), picture.stride);
        return;
    }
    // A picture shorter than the client area: only its own rows.
    std::vector<uint32_t> column(height());
    fillColumn(column.data(), x);
    for (int y = 0; y < picture.height; ++y)
        picture.at(into, y) = column[y];
}

void PictureEngine::fillColumn(uint32_t* pixels, int x) const
{
    if (!draws() || x < 0 || x >= width())
        return;
    fillLine(rows, columns.value(x), true, pixels, 1);
}
