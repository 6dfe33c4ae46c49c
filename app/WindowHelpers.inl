#include "app/Clock.h"

template <typename Stop>
void LetEventsRunFor(double seconds, Stop stop)
{
    Clock& clock = appClock();
    const double start = clock.seconds();
    for (;;) {
        LetEventsRun();
        if (stop())
            return;
        const double left = seconds - (clock.seconds() - start);
        if (left <= 0)
            return;
        clock.idle(left < 0.01 ? left : 0.01);
    }
}
