/*
 * Defines the one shared frame, its coordinates and colour starting at zero.
 */
#include "iterated/EditedFrame.h"

Frame EditedFrame;
