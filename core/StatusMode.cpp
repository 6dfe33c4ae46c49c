// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StatusMode.h"

#include <cfenv>
#include <cmath>

int16_t StatusMode = StatusModes::Normal;
int32_t ProgressTotal = 0;

double progressFraction(int32_t current, int32_t total)
{
    if (total <= 0)
        return 0.0;
    return static_cast<double>(current) / static_cast<double>(total);
}

int32_t progressPercent(int32_t current, int32_t total)
{
    const double percent = progressFraction(current, total) * 100.0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(percent));
}
