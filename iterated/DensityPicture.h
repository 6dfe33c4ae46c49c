// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a density poster, filtered down from the fine grid band by
// band: each pixel keeps the sum over its S x S cells of log(1 + count), and
// the same sum with each cell's mean colour. Brightness is then that sum over
// the sum of a full pixel, raised to 1 / gamma; colour the log-weighted mean
// of the cells' colours.
#pragma once

#include "iterated/DensityGrid.h"

#include <cstdint>
#include <vector>

class WorkerPool;

// How the sums become pixels.
struct DensityShading {
    double gamma = 2.2;
    double full = 0; // the sum that is full brightness; more is clipped
};

// Pixels brighter than all but this share of the lit ones are clipped to full
// brightness: a few dense lines (a stem, a vein) would otherwise leave the
// rest of the picture dim.
constexpr double ClippedShare = 0.005;

class DensityPicture {
public:
    DensityPicture(int width, int height, int supersample);

    // Takes in a band of the grid once it is counted. Bands are added in the
    // order of their rows, so each pixel's sums add up in the same order
    // however the grid was cut.
    void addBand(const DensityBand& band, WorkerPool& pool);

    // The shading with the given gamma, full brightness where all but
    // ClippedShare of the lit pixels lie below; once every band is in.
    DensityShading shading(double gamma) const;

    // Rows first .. first + count - 1 as 0xFFRRGGBB values, `width` a row.
    void rows(int first, int count, const DensityShading& shading, uint32_t* pixels) const;

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    uint64_t largestCount() const { return largest; }
    // Points counted in all the bands taken in.
    uint64_t hits() const { return counted; }

    static size_t bytesFor(int width, int height);

private:
    struct Pixel {
        float weight = 0; // sum of log(1 + count) over the pixel's cells
        float red = 0;    // the same, each cell's term times its mean red, 0 to 1
        float green = 0;
        float blue = 0;
    };

    int pictureWidth;
    int pictureHeight;
    int supersample;
    std::vector<Pixel> pixels;
    uint64_t largest = 0;
    uint64_t counted = 0;
};
