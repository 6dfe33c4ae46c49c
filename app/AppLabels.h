// Labels shared by the About box, the splash and the progress window.
#pragma once

#include <QFont>

class QLabel;
class QWidget;

// The bold face of the program's headings ("MS Sans Serif" 7.8 points, bold).
QFont boldHeadingFont();

// A label with a transparent background, placed in twips.
QLabel* makeLabel(QWidget* parent, const char* name, double left, double top, double width,
                  double height);

// A picture box showing the program's icon at its natural size.
QLabel* makeIconPicture(QWidget* parent, double left, double top, double size);
