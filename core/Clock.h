// SPDX-License-Identifier: GPL-3.0-or-later
// The one clock that every wait measured in seconds reads (splash hold,
// information panel, extension pause), replaceable so tests never sleep.
#pragma once

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed moment.
    virtual double seconds() = 0;
    // Gives up the processor for at most `maxSeconds` between two looks at the clock.
    virtual void idle(double maxSeconds) = 0;
};

Clock& appClock();
// Installs a replacement clock; nullptr puts the system clock back.
void setAppClock(Clock* clock);
