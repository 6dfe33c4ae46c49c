// The one record through which a frame goes to the Frame Properties dialog and back.
#pragma once

#include "iterated/Frame.h"

extern Frame EditedFrame;
