// The escape-time picture of a client area, a column or a band of rows at a
// time: the Mandelbrot set on the widest vector lanes the processor has, the
// cosine fractal point by point. Every pixel gets exactly the colour that
// ComputePixel gives it; only the speed differs.
#pragma once

#include "escape/InstructionSet.h"
#include "escape/PixelBuffer.h"
#include "escape/WindowProperties.h"

#include <array>
#include <cstdint>
#include <vector>

class PictureEngine {
public:
    // A width x height client area showing props; reads Palette, which must be built.
    PictureEngine(const WindowProperties& props, int width, int height,
                  InstructionSet set = BestInstructionSet());

    // False for a type name that is neither escape-time type: such a picture
    // is never drawn on.
    bool draws() const { return type != Type::None; }
    int width() const { return static_cast<int>(columnA.size()); }
    int height() const { return static_cast<int>(rowB.size()); }

    // Rows first .. first + count - 1, each `width` pixels, `stride` pixels apart.
    void fillRows(uint32_t* pixels, int stride, int first, int count) const;
    // Column x of a picture the size of the client area, top to bottom.
    void fillColumn(const PixelBuffer& picture, int x) const { fillColumn(picture, x, x); }
    // Column x of the client area into column `into` of another picture.
    void fillColumn(const PixelBuffer& picture, int x, int into) const;
    // Column x of the client area as `height()` consecutive pixels, top first.
    void fillColumn(uint32_t* pixels, int x) const;

private:
    enum class Type { None, Mandelbrot, Cosine };

    // Points a[i] + i b[i] into the colours of their counts.
    void colorPoints(const float* a, const float* b, int count, uint32_t* pixels,
                     int pixelStep) const;

    Type type;
    InstructionSet set;
    std::vector<float> columnA; // real part of each column
    std::vector<float> rowB;    // imaginary part of each row
    std::array<uint32_t, 81> colorOfCount{}; // Palette(2 x N) as a pixel
};
