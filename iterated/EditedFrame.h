// SPDX-License-Identifier: GPL-3.0-or-later
// The one record through which a frame goes to the Frame Properties dialog and back.
#pragma once

#include "iterated/Frame.h"

extern Frame EditedFrame;
