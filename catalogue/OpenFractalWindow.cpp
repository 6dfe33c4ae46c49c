// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/OpenFractalWindow.h"

#include "app/CommandTag.h"
#include "app/ModalService.h"
#include "app/Quintara.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ChooseFractal.h"
#include "catalogue/ChosenFractal.h"
#include "escape/frmGMandel.h"
#include "iterated/frmIterFrac.h"

#include <QMdiArea>

QList<QPointer<QWidget>> EscapeWindows;
QList<QPointer<QWidget>> IteratedWindows;

void ShowChooseFractal()
{
    ChooseFractal dialog(MainFrame());
    modal().runModal(dialog);
}

namespace {
void openIteratedWindow(QMdiArea* area, const QString& name, const QString& source)
{
    frmIterFrac* window = frmIterFrac::OpenIn(area, name);
    IteratedWindows << window;
    if (name != QLatin1String(NewBlankFractal))
        SendCommandTag(window, commandTag(Command::LoadFrames, source));
}
}

void OpenFractalWindow(const QString& name, const QString& source)
{
    ChosenFractalName = name.toStdString();
    Quintara* frame = MainFrame();
    if (frame) {
        // The name alone decides the kind; an escape-time window needs no source.
        if (isEscapeTimeName(ChosenFractalName))
            EscapeWindows << AddEscapeWindow(frame->mdiArea(), name);
        else
            openIteratedWindow(frame->mdiArea(), name, source);
    }
    ChosenFractalName.clear();
}

QWidget* NewestIteratedWindow()
{
    return IteratedWindows.isEmpty() ? nullptr : IteratedWindows.back().data();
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
    // The new window asks for the file on its next tick.
    SendCommandTag(NewestIteratedWindow(), commandTag(Command::LoadFrames));
}
