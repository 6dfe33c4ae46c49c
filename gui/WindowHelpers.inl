// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

template <typename Stop>
void letEventsRunFor(double seconds, Stop stop)
{
    Clock& clock = appClock();
    const double start = clock.seconds();
    for (;;) {
        letEventsRun();
        if (stop())
            return;
        const double now = clock.seconds();
        const double left = seconds - (now - start);
        // A remainder finer than the clock's resolution at this reading would never run out.
        if (left <= 0 || now + left == now)
            return;
        clock.idle(left < 0.01 ? left : 0.01);
    }
}
