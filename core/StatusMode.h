// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide status values: whether file transfers may show the progress
// window, and the total that counts as 100 % while one is shown.
#pragma once

#include <cstdint>

namespace StatusModes {
constexpr int16_t Normal = 0;
constexpr int16_t Startup = 1; // the About box acts as the splash
constexpr int16_t Quiet = 24;  // file transfers show no progress window
}

extern int16_t StatusMode;
extern int32_t ProgressTotal;

// Whole percent shown for current / total: halves go to the even neighbour.
// A total of 0 or less counts as nothing done.
int32_t progressPercent(int32_t current, int32_t total);

// The filled fraction of the bar for current / total, 0 when total is not positive.
double progressFraction(int32_t current, int32_t total);
