// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ByteSubstitution.h"

#include <array>

namespace {
// Multiply by an odd number, add, rotate left by three, flip four bits: each
// step is one-to-one on bytes, so the whole is a permutation.
constexpr unsigned char scrambled(unsigned plain)
{
    const unsigned mixed = (plain * 167u + 61u) & 0xFFu;
    const unsigned rotated = ((mixed << 3) | (mixed >> 5)) & 0xFFu;
    return static_cast<unsigned char>(rotated ^ 0x96u);
}

struct Tables {
    std::array<unsigned char, 256> scramble{};
    std::array<unsigned char, 256> unscramble{};
};

constexpr Tables makeTables()
{
    Tables tables;
    for (unsigned b = 0; b < 256; ++b) {
        tables.scramble[b] = scrambled(b);
        tables.unscramble[scrambled(b)] = static_cast<unsigned char>(b);
    }
    return tables;
}

constexpr Tables Substitution = makeTables();
}

unsigned char ScrambleChar(unsigned char plain)
{
    return Substitution.scramble[plain];
}

unsigned char UnscrambleChar(unsigned char stored)
{
    return Substitution.unscramble[stored];
}

std::string scrambleBytes(std::string plain)
{
    for (char& c : plain)
        c = static_cast<char>(ScrambleChar(static_cast<unsigned char>(c)));
    return plain;
}

std::string unscrambleBytes(std::string stored)
{
    for (char& c : stored)
        c = static_cast<char>(UnscrambleChar(static_cast<unsigned char>(c)));
    return stored;
}
