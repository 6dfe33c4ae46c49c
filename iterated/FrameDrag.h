// SPDX-License-Identifier: GPL-3.0-or-later
// What a mouse movement does to the frame being dragged: the whole frame moves
// with its vertex (and turns while Ctrl is held), or one vector end follows.
#pragma once

#include "iterated/Frame.h"

#include <cstdint>

// The mouse's shift state as the handlers receive it.
enum ShiftBits : int16_t { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// The turn of one movement: 0 without Ctrl, 1 degree with it, 2 with Shift too,
// the other way round with Alt.
float rotationStep(int16_t shift); // degrees, counter-clockwise on the screen

// The frame with its vertex at `mouse`, its points carried along, turned about
// the vertex by the step of `shift`.
Frame dragWholeFrame(const Frame& frame, WorldPoint mouse, int16_t shift);

// The frame with its first (point 1) or second (point 2) vector end at `mouse`.
Frame dragVectorEnd(const Frame& frame, int16_t point, WorldPoint mouse);
