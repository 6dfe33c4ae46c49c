// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FractalWindow.h"

#include "gui/CommandTag.h"

#include <QWidget>

// Every fractal window is also a widget, so the cross-cast always finds it.
QString FractalWindow::caption() const
{
    const auto* widget = dynamic_cast<const QWidget*>(this);
    return widget ? widget->windowTitle() : QString();
}

void FractalWindow::sendCommand(const QString& tag)
{
    sendCommandTag(dynamic_cast<QWidget*>(this), tag);
}

FractalWindow* fractalWindowOf(QWidget* widget)
{
    return dynamic_cast<FractalWindow*>(widget);
}
