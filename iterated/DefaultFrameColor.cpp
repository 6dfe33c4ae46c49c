// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/DefaultFrameColor.h"

uint32_t DefaultFrameColor = YellowColor;
