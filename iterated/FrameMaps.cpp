// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/FrameMaps.h"

FrameMap frameMapOf(const Frame& frame)
{
    // The vectors are subtracted once per frame here, so applyMap repeats no subtraction for each
    // point.
    return {frame.Vertex, Vector1(frame), Vector2(frame), frame.Color};
}

FrameMaps buildFrameMaps(const std::vector<Frame>& frames)
{
    FrameMaps maps;
    maps.reserve(frames.size());
    for (const Frame& frame : frames)
        maps.push_back(frameMapOf(frame));
    return maps;
}
