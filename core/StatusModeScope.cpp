// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StatusModeScope.h"

#include "core/StatusMode.h"

StatusModeScope::StatusModeScope(int16_t mode) : previous(StatusMode)
{
    StatusMode = mode;
}

StatusModeScope::~StatusModeScope()
{
    StatusMode = previous;
}
