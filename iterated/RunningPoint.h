// SPDX-License-Identifier: GPL-3.0-or-later
// The moving point of a run: at each step a frame is picked at random, every
// frame equally likely, and the point is carried by that frame's map.
#pragma once

#include "iterated/FrameMaps.h"
#include "iterated/RandomSequence.h"

#include <cmath>
#include <cstdint>

// Positions after a start that are never drawn: the point first has to reach the attractor.
constexpr int WarmUpSteps = 500;

class RunningPoint {
public:
    // `maps` must hold at least one frame.
    RunningPoint(FrameMaps maps, RandomSequence random);

    // The 0-based number of the frame for the next step.
    int pickFrame() { return static_cast<int>(random.pick(count)); }

    // Carries the point by frame k's map. True when the new position is to be
    // drawn: not the first WarmUpSteps positions, and not the first WarmUpSteps
    // after an overflow. A point that leaves the numbers (frames that do not
    // shrink) starts over from the centre of the unit square.
    bool move(int k)
    {
        position = applyMap(maps[static_cast<size_t>(k)], position);
        if (!(std::isfinite(position.X) && std::isfinite(position.Y))) {
            restart();
            return false;
        }
        if (settling > 0) {
            --settling;
            return false;
        }
        return true;
    }

    // About once in a hundred calls: time to let events run.
    bool yieldTurn() { return random.aboveNinetyNinePercent(); }
    // Mixes a clock reading into the generator.
    void takeClock(double seconds) { random.mixIn(seconds); }

    WorldPoint point() const { return position; }
    int32_t colourOf(int k) const { return maps[static_cast<size_t>(k)].colour; }
    int frameCount() const { return static_cast<int>(count); }
    const FrameMaps& frameMaps() const { return maps; }

private:
    void restart();

    FrameMaps maps;
    uint32_t count;
    RandomSequence random;
    WorldPoint position{0.5f, 0.5f}; // the centre of the unit square
    int settling = WarmUpSteps;
};
