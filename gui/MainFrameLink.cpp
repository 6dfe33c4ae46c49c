// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrameLink.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

namespace {
QPointer<QMainWindow> registeredFrame;
}

void registerMainFrame(QMainWindow* frame)
{
    registeredFrame = frame;
}

QMainWindow* mainFrame()
{
    return registeredFrame;
}

QMdiArea* mainFrameArea()
{
    return registeredFrame ? qobject_cast<QMdiArea*>(registeredFrame->centralWidget()) : nullptr;
}
