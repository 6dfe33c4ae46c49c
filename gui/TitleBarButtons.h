// SPDX-License-Identifier: GPL-3.0-or-later
// The title-bar buttons of the program's fixed windows: dialogs and the tool
// box are never minimised or maximised, whatever the window manager offers.
#pragma once

class QWidget;

// Asks for a window without minimise and maximise buttons. Takes effect each
// time the window is shown, so a window whose native window is made again
// (a dialog reparented to run modally) keeps it.
void withoutMinimiseOrMaximise(QWidget* window);
