// SPDX-License-Identifier: GPL-3.0-or-later
// Outlines of parallelograms drawn straight into a plain pixel buffer, for
// pictures made without a window (the command-line renderer).
#pragma once

#include "core/PixelBuffer.h"
#include "iterated/Frame.h"
#include "iterated/WorldLayout.h"

#include <vector>

// A one-pixel line between pixel positions, ends rounded to whole pixels and
// both included; the part outside the picture is cut away first.
void drawPixelLine(const PixelBuffer& picture, PixelPosition from, PixelPosition to,
                   uint32_t pixel);

// The four sides of each parallelogram in its own Color, in list order, laid
// out as `layout` says: later outlines overwrite earlier ones where they cross.
void drawParallelogramOutlines(const PixelBuffer& picture, const WorldLayout& layout,
                               const std::vector<Frame>& parallelograms);
