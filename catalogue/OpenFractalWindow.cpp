#include "catalogue/OpenFractalWindow.h"

#include "app/CommandTag.h"
#include "app/ModalService.h"
#include "app/Quintara.h"
#include "catalogue/ChooseFractal.h"
#include "catalogue/ChosenFractal.h"

void ShowChooseFractal()
{
    ChooseFractal dialog(MainFrame());
    modal().runModal(dialog);
}

void OpenFractalWindow(const QString&, const QString&)
{
}

QWidget* NewestIteratedWindow()
{
    return nullptr;
}

void ChooseAndOpenFractal()
{
    ShowChooseFractal();
    if (!ChosenFractalName.empty())
        OpenFractalWindow(QString::fromStdString(ChosenFractalName),
                          QString::fromStdString(ChosenFractalSource));
}

void OpenFramesFileWindow()
{
    const QString blank = QString::fromLatin1(NewBlankFractal);
    OpenFractalWindow(blank, blank);
    SendCommandTag(NewestIteratedWindow(), QStringLiteral("LoadFrames"));
}
