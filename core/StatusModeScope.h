// SPDX-License-Identifier: GPL-3.0-or-later
// Sets StatusMode for a stretch of work and puts back what was there before,
// so that work nested in another's yield does not end the outer one's mode.
#pragma once

#include <cstdint>

class StatusModeScope {
public:
    explicit StatusModeScope(int16_t mode);
    ~StatusModeScope();
    StatusModeScope(const StatusModeScope&) = delete;
    StatusModeScope& operator=(const StatusModeScope&) = delete;

private:
    int16_t previous;
};
