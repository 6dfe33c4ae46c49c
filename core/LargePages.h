// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for large pictures and grids, on large pages where the system has
// them: each small page would cost a fault of its own on first touch, and a
// gigabyte holds a quarter of a million of them.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

struct FreeLargePages {
    void operator()(void* block) const { std::free(block); }
};

template <typename T>
using LargePageArray = std::unique_ptr<T[], FreeLargePages>;

// `bytes` of memory, left as they come, aligned to a large page. Throws
// std::bad_alloc when the system has not so much.
void* largePageBlock(size_t bytes);

// `count` values of a type that needs no construction, left as they come.
template <typename T>
LargePageArray<T> largePageArray(size_t count)
{
    return LargePageArray<T>(static_cast<T*>(largePageBlock(count * sizeof(T))));
}
