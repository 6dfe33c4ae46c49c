// SPDX-License-Identifier: GPL-3.0-or-later
// What the frame and the tool box know of a fractal window of either kind,
// without knowing the window's class.
#pragma once

#include "core/ToolCommands.h"

#include <QString>

class FractalWindow {
public:
    virtual ~FractalWindow() = default;
    // The kind text its tool box is built with: the fractal type or name.
    virtual QString toolBoxKind() const = 0;
    // The button set of its kind of window.
    virtual ToolSet toolSet() const = 0;
    // True from the start of its unload: it takes no more commands.
    virtual bool unloading() const = 0;
};
