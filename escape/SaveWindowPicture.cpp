#include "escape/SaveWindowPicture.h"

// Filled in by the work on picture saving.
void SaveWindowPicture(QWidget*, const QImage&)
{
}
