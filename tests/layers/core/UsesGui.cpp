// SPDX-License-Identifier: GPL-3.0-or-later
// The ground folder reaches up to the GUI support.
#include "core/UsesQt.h"
#include "gui/Fine.h"
