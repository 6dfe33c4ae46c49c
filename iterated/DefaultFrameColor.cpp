#include "iterated/DefaultFrameColor.h"

uint32_t DefaultFrameColor = YellowColor;
