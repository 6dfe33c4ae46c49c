// SPDX-License-Identifier: GPL-3.0-or-later
// Regions of the complex plane for tests, given edge by edge.
#pragma once

#include "escape/WindowProperties.h"

inline WindowProperties region(const char* type, float left, float right, float top, float bottom)
{
    WindowProperties props;
    props.FractalType = type;
    props.Left = left;
    props.Right = right;
    props.Top = top;
    props.Bottom = bottom;
    return props;
}

// A fractal's region as a new window of its type starts with it.
inline WindowProperties defaultRegion(const char* type)
{
    WindowProperties props;
    props.FractalType = type;
    SetDefaultRegion(props);
    return props;
}
