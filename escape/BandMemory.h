// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for bands of pixels that are written in full before they are read:
// left as it comes, on large pages where the system has them, since each small
// page would cost a fault of its own on first touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeBand {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
};
using BandPixels = std::unique_ptr<uint32_t[], FreeBand>;

// Room for `count` pixels; throws std::bad_alloc when there is none.
BandPixels allocateBandPixels(size_t count);
