#include "escape/PictureEngine.h"

#include "escape/EscapeEngine.h"
#include "escape/MandelbrotLanes.h"

#include <algorithm>

namespace {
// Points counted together: enough to keep the lanes busy, few enough for the stack.
constexpr int Chunk = 256;
}

PictureEngine::PictureEngine(const WindowProperties& props, int width, int height,
                             InstructionSet set)
    : type(props.FractalType == MandelbrotSetType   ? Type::Mandelbrot
           : props.FractalType == CosineFractalType ? Type::Cosine
                                                    : Type::None),
      set(set), columnA(std::max(0, width)), rowB(std::max(0, height))
{
    // A pixel's real part depends on its column alone and its imaginary part
    // on its row alone, so each is worked out once per picture.
    for (int x = 0; x < width; ++x)
        columnA[x] = PixelPoint(x, 0, width, height, props).a;
    for (int y = 0; y < height; ++y)
        rowB[y] = PixelPoint(0, y, width, height, props).b;
    for (int n = 1; n <= CountLimit; ++n)
        colorOfCount[n] = pixelOf(Palette[2 * n]);
}

void PictureEngine::colorPoints(const float* a, const float* b, int count, uint32_t* pixels,
                                int pixelStep) const
{
    uint8_t counts[Chunk];
    if (type == Type::Mandelbrot) {
        MandelbrotCounts(set, a, b, count, counts);
    } else {
        for (int i = 0; i < count; ++i)
            counts[i] = static_cast<uint8_t>(CosineCount(a[i], b[i]));
    }
    for (int i = 0; i < count; ++i)
        pixels[static_cast<int64_t>(i) * pixelStep] = colorOfCount[counts[i]];
}

void PictureEngine::fillRows(uint32_t* pixels, int stride, int first, int count) const
{
    if (!draws())
        return;
    float b[Chunk];
    for (int row = 0; row < count; ++row) {
        const int y = first + row;
        if (y < 0 || y >= height())
            continue;
        uint32_t* line = pixels + static_cast<int64_t>(row) * stride;
        for (int x = 0; x < width(); x += Chunk) {
            const int n = std::min(Chunk, width() - x);
            std::fill(b, b + n, rowB[y]);
            colorPoints(columnA.data() + x, b, n, line + x, 1);
        }
    }
}

void PictureEngine::fillColumn(const PixelBuffer& picture, int x, int into) const
{
    if (!draws() || x < 0 || x >= width() || into < 0 || into >= picture.width)
        return;
    float a[Chunk];
    std::fill(a, a + Chunk, columnA[x]);
    const int rows = std::min(height(), picture.height);
    for (int y = 0; y < rows; y += Chunk) {
        const int n = std::min(Chunk, rows - y);
        colorPoints(a, rowB.data() + y, n, &picture.at(into, y), picture.stride);
    }
}

void PictureEngine::fillColumn(uint32_t* pixels, int x) const
{
    if (!draws() || x < 0 || x >= width())
        return;
    float a[Chunk];
    std::fill(a, a + Chunk, columnA[x]);
    for (int y = 0; y < height(); y += Chunk) {
        const int n = std::min(Chunk, height() - y);
        colorPoints(a, rowB.data() + y, n, pixels + y, 1);
    }
}
