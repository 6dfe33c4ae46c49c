#include "catalogue/OpenFractalWindow.h"

#include "catalogue/ChosenFractal.h"

void ShowChooseFractal()
{
    ChosenFractalName.clear();
    ChosenFractalSource.clear();
}

void OpenFractalWindow(const QString&, const QString&)
{
}

QWidget* NewestIteratedWindow()
{
    return nullptr;
}
