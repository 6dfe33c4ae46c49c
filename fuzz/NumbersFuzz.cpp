// SPDX-License-Identifier: GPL-3.0-or-later
// The leading-number rule and the seven-digit text form on any text: the
// number read agrees with the C library on the same leading part, is never
// "not a number", and every finite 32-bit float reads back from its text.
#include "FuzzCheck.h"

#include "core/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string withoutBlanks(const std::string& text)
{
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t')
            compact += c;
    return compact;
}

void checkLeadingNumber(const std::string& text)
{
    const double value = leadingNumber(text);
    FUZZ_CHECK(!std::isnan(value));
    const std::string compact = withoutBlanks(text);
    const size_t length = leadingNumberLength(compact);
    FUZZ_CHECK(length <= compact.size());
    if (length == 0) {
        FUZZ_CHECK(value == 0);
        return;
    }
    const std::string number = compact.substr(0, length);
    FUZZ_CHECK(leadingNumberLength(number) == length);
    // The C library reads a decimal number the same way, down to the last bit;
    // results too small for a normal double read as zero here.
    const double expected = std::strtod(number.c_str(), nullptr);
    FUZZ_CHECK(value == expected || (std::fabs(expected) < DBL_MIN && value == 0));

    // Halfway between the largest float and the next power of two rounds away.
    const double beyondSingle = std::ldexp((1 << 25) - 1.0, 103);
    const std::optional<float> single = singleFromText(text);
    FUZZ_CHECK(single.has_value() == (std::fabs(value) < beyondSingle));
    if (single)
        FUZZ_CHECK(*single == static_cast<float>(value));
}

void checkTextForm(float value)
{
    if (!std::isfinite(value))
        return;
    const std::string text = singleText(value);
    FUZZ_CHECK(text.size() <= 14);
    FUZZ_CHECK(text.find_first_not_of("0123456789.-+E") == std::string::npos);
    FUZZ_CHECK(leadingNumberLength(text) == text.size());
    const std::optional<float> reread = singleFromText(text);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(closeAfterText(value, *reread, std::fabs(value)));
    FUZZ_CHECK(std::signbit(*reread) == std::signbit(value) || *reread == 0);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkLeadingNumber(text);
    if (size >= sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        checkTextForm(value);
    }
    return 0;
}
