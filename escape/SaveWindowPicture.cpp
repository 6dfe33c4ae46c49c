#include "escape/SaveWindowPicture.h"

#include <QImage>
#include <QWidget>

void SaveWindowPicture(QWidget*, const QImage&)
{
    // Asking for the file and writing the bitmap come with the stored files.
}
