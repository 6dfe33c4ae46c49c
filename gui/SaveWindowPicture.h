// SPDX-License-Identifier: GPL-3.0-or-later
// Saves what a fractal window shows as a bitmap file that the user names.
#pragma once

class QImage;
class QWidget;

// Asks for the file in the "Save Fractal" dialog and writes `picture` -- the
// window's persistent picture, partial or complete -- as a 24-bit Windows
// bitmap. An earlier file of that name is replaced only once the new one is
// complete; a failure says so in a message box. The caller decides whether
// saving is allowed at this moment.
void SaveWindowPicture(QWidget* window, const QImage& picture);
