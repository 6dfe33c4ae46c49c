// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/FrameMaps.h"

FrameMap FrameMapOf(const Frame& frame)
{
    return {frame.Vertex, Vector1(frame), Vector2(frame), frame.Color};
}

FrameMaps BuildFrameMaps(const std::vector<Frame>& frames)
{
    FrameMaps maps;
    maps.reserve(frames.size());
    for (const Frame& frame : frames)
        maps.push_back(FrameMapOf(frame));
    return maps;
}
