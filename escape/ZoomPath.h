// SPDX-License-Identifier: GPL-3.0-or-later
// The regions of the frames of a zoom film from one view to another: the width
// and height change by the same factor from frame to frame (a constant zoom
// speed), and the centre moves so that the one point both views put at the
// same place on the screen stays there.
#pragma once

#include "escape/PlaneRegion.h"

#include <optional>
#include <string>

// Why a film cannot go from one region to the other: an empty side, or one
// region mirrored where the other is not; none when it can.
std::optional<std::string> zoomPathProblem(const PlaneRegion& from, const PlaneRegion& to);

// Frame `frame` (1 to frames, frames 2 or more) of the film: `from` itself
// first and `to` itself last; for t = (frame - 1)/(frames - 1) the width is
// wA (wB/wA)^t and the centre cA + (cB - cA)(wA - w)/(wA - wB), the height
// and the imaginary part of the centre alike.
PlaneRegion zoomFrameRegion(const PlaneRegion& from, const PlaneRegion& to, int frame, int frames);
