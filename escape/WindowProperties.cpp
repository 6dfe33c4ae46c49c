// SPDX-License-Identifier: GPL-3.0-or-later
#include "escape/WindowProperties.h"

#include <cstdint>
#include <cstring>

namespace {
// The floats nearest to -11/6, 5/6, 23/24 and -23/24, as the program has always stored them.
constexpr uint32_t MandelbrotLeftBits = 0xBFEAAAAB;
constexpr uint32_t MandelbrotRightBits = 0x3F555555;
constexpr uint32_t MandelbrotTopBits = 0x3F755555;
constexpr uint32_t MandelbrotBottomBits = 0xBF755555;
}

bool isEscapeTimeType(std::string_view name)
{
    // Compares contents, not pointers: with a string_view on the left, each constant is read as
    // text.
    return name == MandelbrotSetType || name == CosineFractalType;
}

float singleFromBits(unsigned int bits)
{
    const uint32_t pattern = bits;
    float value;
    // Copies the four bytes unchanged, so 0x3F555555 becomes about 0.8333; a cast would convert
    // the integer's value instead and give more than a billion.
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}

unsigned int bitsOfSingle(float value)
{
    uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

// Both default regions are centred on the real axis with Top above Bottom: the Mandelbrot one is
// 8/3 wide and 23/12 high, the cosine one 4 by 4.
void SetDefaultRegion(WindowProperties& props)
{
    if (props.FractalType == MandelbrotSetType) {
        props.Left = singleFromBits(MandelbrotLeftBits);
        props.Right = singleFromBits(MandelbrotRightBits);
        props.Top = singleFromBits(MandelbrotTopBits);
        props.Bottom = singleFromBits(MandelbrotBottomBits);
    } else if (props.FractalType == CosineFractalType) {
        props.Left = -2.0f;
        props.Right = 2.0f;
        props.Top = 2.0f;
        props.Bottom = -2.0f;
    }
}
