// SPDX-License-Identifier: GPL-3.0-or-later
// How often a running picture reaches the screen: a steady few tens of times a
// second, however fast the points come.
#pragma once

class RefreshPacer {
public:
    static constexpr double Interval = 1.0 / 30; // seconds

    // True when a refresh is due at clock reading `now` (seconds): the first
    // time, then at most once per interval. A clock that went back counts as due.
    bool due(double now);

private:
    bool started = false;
    double last = 0; // seconds
};
