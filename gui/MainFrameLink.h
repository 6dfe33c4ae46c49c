// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame as the layers under the shell reach it: the window that owns
// their dialogs and holds the fractal windows. The frame registers itself as it
// is made, so nothing below the shell includes the frame's class.
#pragma once

class QMainWindow;
class QMdiArea;

void registerMainFrame(QMainWindow* frame);
// The frame while it exists, else nullptr.
QMainWindow* mainFrame();
// The area that holds the fractal windows, or nullptr without a frame.
QMdiArea* mainFrameArea();
