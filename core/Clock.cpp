// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

#include <chrono>
#include <thread>

namespace {
class SystemClock : public Clock {
public:
    double seconds() override
    {
        using namespace std::chrono;
        // A steady clock does not jump when the system time is changed; only differences between
        // readings mean anything.
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void idle(double maxSeconds) override
    {
        // Zero or a negative time returns at once.
        if (maxSeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(maxSeconds));
    }
};

SystemClock systemClock;
Clock* current = &systemClock;
}

Clock& appClock()
{
    return *current;
}

void setAppClock(Clock* clock)
{
    // Null brings the system clock back. The pointer is not owned, so the clock must outlive its
    // use here.
    current = clock ? clock : &systemClock;
}
