// Saves what a fractal window shows as a bitmap file chosen by the user.
#pragma once

class QImage;
class QWidget;

void SaveWindowPicture(QWidget* window, const QImage& picture);
