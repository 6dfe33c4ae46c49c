// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusModeScope.h"

#include "app/StatusMode.h"

// Sets StatusMode for the length of a scope, then restores the earlier value.
StatusModeScope::StatusModeScope(int16_t mode) : previous(StatusMode)
{
    StatusMode = mode;
}

StatusModeScope::~StatusModeScope()
{
    StatusMode = previous;
}
