// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of a 32-bit float as the program shows and stores it, and the
// leading-number rule by which such a text is read back. Region edges, window
// property files and frames files all go through these two.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shortest text with at most seven significant digits: a period whatever the
// locale, no trailing zeros, and exponent form (1E-05, 1.234568E+07) when the
// decimal exponent is below -4 or above 6. Zero of either sign is "0".
std::string singleText(float value);

// The same form for a finite double, for the few values a 32-bit float cannot
// hold, such as the distance between two far-apart floats.
std::string sevenDigitText(double value);

// Blanks and tabs anywhere are skipped; then the longest leading decimal number
// (sign, digits, point, digits, exponent) is taken and the rest ignored. No
// leading number gives 0. Beyond the range of a double the result is +-infinity.
double leadingNumber(std::string_view text);

// How many characters of a text free of blanks its leading number takes; 0 when
// it starts with no number.
size_t leadingNumberLength(std::string_view compactText);

// The leading number rounded to the nearest 32-bit float; none when it lies
// beyond the range of a 32-bit float.
std::optional<float> singleFromText(std::string_view text);

// A double rounded to the nearest 32-bit float; none when it lies beyond that
// range (or is not a number).
std::optional<float> nearestSingle(double value);
