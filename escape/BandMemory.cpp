// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/BandMemory.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

BandPixels allocateBandPixels(size_t count)
{
    constexpr size_t LargePage = size_t(2) << 20;
    const size_t bytes = std::max<size_t>(1, count) * sizeof(uint32_t);
    const size_t size = (bytes + LargePage - 1) / LargePage * LargePage;
    void* pixels = nullptr;
    if (posix_memalign(&pixels, LargePage, size) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(pixels, size, MADV_HUGEPAGE);
#endif
    return BandPixels(static_cast<uint32_t*>(pixels));
}
