// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate texts of the Frame Properties dialog: "0.##" (at least one
// digit before the point, at most two after it, the point always kept) and the
// reading of what the user typed back into a single-precision coordinate.
#pragma once

#include <string>

// To the nearest hundredth, a half hundredth away from zero, as the value
// reads in decimal: 1 -> "1.", 0 -> "0.", 0.375 -> "0.38", -0.5 -> "-0.5".
std::string formatHundredths(float value);
std::string formatHundredths(double value);

// True when the whole text, blanks around it aside, is one decimal number.
bool isNumberText(const std::string& text);

// What OK makes of a coordinate box: a number is first taken to the nearest
// hundredth, then the leading number of the text becomes the coordinate.
float readCoordinateText(const std::string& text);
