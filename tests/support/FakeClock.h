// SPDX-License-Identifier: GPL-3.0-or-later
// A clock for tests: time moves only when the code under test idles or asks.
#pragma once

#include "core/Clock.h"

#include <functional>

class FakeClock : public Clock {
public:
    double seconds() override
    {
        now += stepPerRead;
        return now;
    }
    void idle(double maxSeconds) override
    {
        idled += maxSeconds;
        now += maxSeconds;
        if (onIdle)
            onIdle();
    }

    double now = 1000.0;
    double stepPerRead = 0.0; // time that each look at the clock costs
    double idled = 0.0;
    std::function<void()> onIdle; // runs inside every wait, to look at what is shown then
};

// Installs a clock for the lifetime of a test.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { setAppClock(&clock); }
    ~ScopedClock() { setAppClock(nullptr); }
};
