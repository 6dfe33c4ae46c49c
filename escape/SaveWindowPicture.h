// Saves what a fractal window shows as a bitmap file that the user names.
#pragma once

class QImage;
class QWidget;

// The caller decides whether saving is allowed at this moment.
void SaveWindowPicture(QWidget* window, const QImage& picture);
