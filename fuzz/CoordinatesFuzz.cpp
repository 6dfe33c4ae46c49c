// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate texts of the Frame Properties dialog on any text: what OK
// makes of it is a finite coordinate, a plain number is taken to its nearest
// hundredth, and every hundredths text is itself a plain number.
#include "FuzzCheck.h"

#include "core/NumberText.h"
#include "iterated/HundredthsText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {
void checkHundredths(const std::string& text, double value)
{
    FUZZ_CHECK(isNumberText(text));
    const size_t point = text.find('.');
    FUZZ_CHECK(point != std::string::npos && point > (text[0] == '-' ? 1u : 0u));
    const std::string fraction = text.substr(point + 1);
    FUZZ_CHECK(fraction.size() <= 2 && (fraction.empty() || fraction.back() != '0'));
    // Within half a hundredth, or the rounding to the digits the value reads with.
    const double reread = leadingNumber(text);
    // Fifteen digits of a double within a few units of the largest one lie beyond it.
    if (std::isinf(reread)) {
        FUZZ_CHECK(std::fabs(value) > 1.797693134862315e308);
        return;
    }
    FUZZ_CHECK(std::fabs(reread - value) <= 0.005 + 1e-6 * std::fabs(value));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const float coordinate = readCoordinateText(text);
    FUZZ_CHECK(std::isfinite(coordinate));
    if (isNumberText(text)) {
        const double number = leadingNumber(text);
        if (std::isfinite(number) && std::fabs(number) <= FLT_MAX)
            checkHundredths(formatHundredths(number), number);
    }
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value))
            checkHundredths(formatHundredths(value), value);
        float single;
        std::memcpy(&single, data, sizeof single);
        if (std::isfinite(single))
            checkHundredths(formatHundredths(single), single);
    }
    return 0;
}
