// SPDX-License-Identifier: GPL-3.0-or-later
// Where the attractor of an IFS code entry lies, and the entry moved and
// scaled into the unit square: every map conjugated by the same fitting map,
// so that the picture changes only in scale and position.
#pragma once

#include "iterated/IfsCode.h"

#include <optional>
#include <vector>

struct AttractorBounds {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// The box around the attractor, found from inside without chance: the maps'
// fixed points and their images under ever longer words of maps, of which only
// the convex hull is kept, until the hull stops growing. None when the points
// run off without bound: a map that grows in some direction when repeated.
std::optional<AttractorBounds> attractorBounds(const std::vector<IfsMap>& maps);

// The maps conjugated by x -> s*x + t, with s and t chosen so that the
// attractor's box fills the unit square in its longer side and is centred in
// the other. A figure already fitted, to within 1e-5, keeps its maps exactly,
// so that a design exported and imported again comes back as it was. None
// when the attractor has no bounds.
std::optional<std::vector<IfsMap>> fittedToUnitSquare(const std::vector<IfsMap>& maps);
