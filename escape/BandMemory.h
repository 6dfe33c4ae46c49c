// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for bands of pixels that are written in full before they are read.
#pragma once

#include "core/LargePages.h"

#include <cstdint>

using BandPixels = LargePageArray<uint32_t>;

// Room for `count` pixels, left as it comes; throws std::bad_alloc when there is none.
inline BandPixels allocateBandPixels(size_t count)
{
    return largePageArray<uint32_t>(count);
}
