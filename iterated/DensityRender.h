// SPDX-License-Identifier: GPL-3.0-or-later
// A density poster of a frames design: the chaos game on every core, counted
// on a fine grid of S x S cells a pixel, brightness from the logarithm of the
// count, colour from the mean of the frames' colours, filtered down to the
// picture. Memory stays under a ceiling: where the whole grid would not fit,
// it is counted band by band, each band a pass over the same points.
#pragma once

#include "iterated/DensityPicture.h"
#include "iterated/FrameMaps.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class WorkerPool;

// The most a poster holds at once: a band of the grid, the picture's sums and
// the points of one round.
constexpr size_t DensityMemoryCeiling = size_t(1) << 30;

struct DensityRequest {
    int width = 0;       // picture pixels
    int height = 0;      // picture pixels
    int supersample = 1; // cells a pixel side
    uint64_t points = 0; // plotted after each chunk's warm-up
    uint64_t seed = 0;
    size_t memoryCeiling = DensityMemoryCeiling; // bytes
};

// How the grid is cut: bands of `bandRows` rows, the last perhaps shorter.
struct DensityPlan {
    int bandRows = 0;
    int bands = 0;
};

// None when the picture's sums and a band of a single row do not fit under the ceiling.
std::optional<DensityPlan> planDensity(const DensityRequest& request);

// The poster's picture, ready to be written; none when planDensity finds no plan.
// Throws std::bad_alloc when the system has not the memory.
std::optional<DensityPicture> renderDensity(const FrameMaps& maps, const DensityRequest& request,
                                            WorkerPool& pool);
