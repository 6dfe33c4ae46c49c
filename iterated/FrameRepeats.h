// SPDX-License-Identifier: GPL-3.0-or-later
// How the chances of an IFS code entry become frames: a run picks every frame
// with the same chance, so a map with twice the chance appears twice.
#pragma once

#include <vector>

// The most frames an import makes: more frames mean fewer convergence generations.
constexpr int MostImportedFrames = 12;
// Fewer frames are preferred while they come this close to the best approximation.
constexpr double FrameRepeatsSlack = 0.02;

struct FrameRepeats {
    std::vector<int> copies;      // frames for each map, at least 1
    double largestDifference = 0; // the largest |copies / frames - chance| over the maps

    int frames() const;
};

// The copies of each map, at most `mostFrames` in all, whose shares come
// closest to the chances (relative, not negative, not all 0): the largest
// difference is as small as it can be, give or take FrameRepeatsSlack, with
// as few frames as that allows. With more maps than `mostFrames` every map
// gets one frame.
FrameRepeats repeatsForChances(const std::vector<double>& chances, int mostFrames = MostImportedFrames);
