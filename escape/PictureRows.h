// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of an escape-time picture, computed on demand: what the render command,
// smooth posters and zoom films draw from, whichever engine counts the points.
#pragma once

#include <cstdint>

class PictureRows {
public:
    virtual ~PictureRows() = default;

    virtual int width() const = 0;  // pixels
    virtual int height() const = 0; // pixels

    // Rows first .. first + count - 1, each width() pixels (0xFFRRGGBB), `stride`
    // pixels apart, on the calling thread. Rows outside the picture are skipped.
    virtual void fillRows(uint32_t* pixels, int stride, int first, int count) const = 0;
    // The same, spread over the shared pool of threads.
    virtual void fillRowsOnPool(uint32_t* pixels, int stride, int first, int count) const = 0;
};
