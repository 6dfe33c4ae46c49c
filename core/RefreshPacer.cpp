// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RefreshPacer.h"

bool RefreshPacer::due(double now)
{
    if (started && now >= last && now - last < Interval)
        return false;
    started = true;
    last = now;
    return true;
}
