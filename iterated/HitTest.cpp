// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/HitTest.h"

#include <cmath>

namespace {
// Finds the grip under the mouse with a square test, GripReach to either side of each grip.
// hitTest returns the first match, so where grips overlap the lower-numbered frame wins.
bool near(WorldPoint grip, WorldPoint mouse)
{
    return std::fabs(mouse.X - grip.X) <= GripReach && std::fabs(mouse.Y - grip.Y) <= GripReach;
}
}

GripHit hitTest(const std::vector<Frame>& frames, WorldPoint mouse)
{
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const int number = static_cast<int>(i) + 1;
        if (near(frame.Vertex, mouse))
            return {number, Grip::Vertex};
        if (near(frame.Point1, mouse))
            return {number, Grip::Point1};
        if (near(frame.Point2, mouse))
            return {number, Grip::Point2};
    }
    return {};
}
