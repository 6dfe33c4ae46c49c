// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LargePages.h"

#include <new>
#include <sys/mman.h>

void* largePageBlock(size_t bytes)
{
    constexpr size_t LargePage = size_t(2) << 20;
    const size_t size = (bytes + LargePage - 1) / LargePage * LargePage;
    void* block = nullptr;
    if (posix_memalign(&block, LargePage, size) != 0)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}
