// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/RandomSequence.h"

#include <cstring>

namespace {
// SplitMix64's finaliser: spreads every input bit over the whole word.
uint64_t spread(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}
}

RandomSequence::RandomSequence(uint64_t seed)
{
    next();
    state += spread(seed);
    next();
}

void RandomSequence::mixIn(double clockSeconds)
{
    // Every bit of the reading counts, down to the clock's finest step.
    uint64_t reading = 0;
    static_assert(sizeof reading == sizeof clockSeconds);
    std::memcpy(&reading, &clockSeconds, sizeof reading);
    ++mixes;
    // Adding jumps to an unrelated place on the generator's one long cycle,
    // where resetting it would go back to the same start for the same reading.
    state += spread(reading ^ spread(mixes));
    next();
}
