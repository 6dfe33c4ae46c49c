// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FractalWindow.h"

#include <QWidget>

FractalWindow* fractalWindowOf(QWidget* widget)
{
    return dynamic_cast<FractalWindow*>(widget);
}
