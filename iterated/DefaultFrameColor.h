// SPDX-License-Identifier: GPL-3.0-or-later
// The colour of every frame in "Same Color" mode and of frames stored as "Def".
#pragma once

#include <cstdint>

constexpr uint32_t YellowColor = 65535; // &H00BBGGRR: red 255, green 255, blue 0

extern uint32_t DefaultFrameColor;
