// SPDX-License-Identifier: GPL-3.0-or-later
// Binary noise for tests of damaged files: the same bytes for the same seed.
#pragma once

#include <random>
#include <string>

inline std::string noise(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}
