// SPDX-License-Identifier: GPL-3.0-or-later
// The escape-time picture of a client area, a column or a band of rows at a
// time: the Mandelbrot set on the widest vector lanes the processor has, the
// cosine fractal point by point, each distinct point once where rows or
// columns mirror each other. Every pixel gets exactly the colour that
// ComputePixel gives it; only the speed differs.
#pragma once

#include "escape/InstructionSet.h"
#include "escape/PixelBuffer.h"
#include "escape/SharedCoordinates.h"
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
    int width() const { return columns.size(); }
    int height() const { return rows.size(); }

    // The first row whose pixels equal those of row y (y itself when none does).
    int rowSource(int y) const { return rows.source(y); }
    // The same for columns.
    int columnSource(int x) const { return columns.source(x); }
    // Columns that later columns copy.
    const std::vector<int>& copiedColumns() const { return columns.copiedSources(); }

    // Rows first .. first + count - 1, each `width` pixels, `stride` pixels apart.
    void fillRows(uint32_t* pixels, int stride, int first, int count) const;
    // The same on the shared pool of threads, a row per task; rows mirroring
    // earlier ones of the band are copied after the others are counted.
    void fillRowsOnPool(uint32_t* pixels, int stride, int first, int count) const;
    // Column x of a picture the size of the client area, top to bottom.
    void fillColumn(const PixelBuffer& picture, int x) const { fillColumn(picture, x, x); }
    // Column x of the client area into column `into` of another picture.
    void fillColumn(const PixelBuffer& picture, int x, int into) const;
    // Column x of the client area as `height()` consecutive pixels, top first.
    void fillColumn(uint32_t* pixels, int x) const;

private:
    enum class Type { None, Mandelbrot, Cosine };

    // The colours of the points a[i] + i b[i] into pixels[index[i] x pixelStep].
    void colorPoints(const float* a, const float* b, const int* index, int count,
                     uint32_t* pixels, int64_t pixelStep) const;
    // One row or column: its own points with the fixed coordinate, then the copies.
    void fillLine(const SharedCoordinates& along, float fixed, bool fixedIsA, uint32_t* pixels,
                  int64_t pixelStep) const;

    Type type;
    InstructionSet set;
    SharedCoordinates columns; // real parts
    SharedCoordinates rows;    // imaginary parts
    std::array<uint32_t, 81> colorOfCount{}; // Palette(2 x N) as a pixel
};
