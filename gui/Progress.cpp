// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Progress.h"

#include "core/StatusMode.h"
#include "gui/DirectWindowPainter.h"
#include "gui/OwnerForm.h"
#include "gui/ProgressBarPicture.h"
#include "gui/frmStatus.h"

#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace {
QPointer<frmStatus> window;
// Draws the window while the transfer lets no events run (see below).
std::unique_ptr<DirectWindowPainter> directly;
// What the bar shows now: it is drawn again only when one of them changes.
int shownPercent = -1;
int shownWidth = -1;

// A transfer lets no events run, and a window the program has not painted in
// answer to its expose event stays blank on the screen: so it is drawn straight
// onto the screen, once it is there, and nothing else is handled meanwhile.
void paintWhileNoEventsRun(const QRect& part)
{
    if (window->windowHandle() && window->windowHandle()->isExposed())
        return; // the window's own repaints reach the screen
    if (!directly) {
        directly = std::make_unique<DirectWindowPainter>(window);
        directly->shownWithin(1.0);
    }
    directly->paint(part);
}
}

frmStatus* progressWindow()
{
    return window;
}

void BeginProgress(const QString& status, int32_t total)
{
    if (!window)
        window = new frmStatus(OwnerForm);
    window->show();
    window->lblStatus->setText(status);
    window->picStatus->foreground = QColor(0, 0, 128);
    window->picStatus->background = Qt::white;
    // Transfers do not let events run, so the window is drawn explicitly.
    window->repaint();
    paintWhileNoEventsRun(window->rect());
    ProgressTotal = total;
    shownPercent = shownWidth = -1;
    ShowProgress(0);
}

void ShowProgress(int32_t current)
{
    if (!window)
        return;
    const int32_t percent = progressPercent(current, ProgressTotal);
    const double fraction = progressFraction(current, ProgressTotal);
    const int width = window->picStatus->filledWidth(fraction);
    if (percent == shownPercent && width == shownWidth)
        return;
    shownPercent = percent;
    shownWidth = width;
    const QString text = percent > 100 ? QStringLiteral("100%") : QString::number(percent) + '%';
    window->picStatus->drawProgress(fraction, text);
    window->picStatus->repaint();
    paintWhileNoEventsRun(window->picStatus->geometry());
}

void EndProgress()
{
    ShowProgress(ProgressTotal);
    directly.reset();
    if (window) {
        window->close();
        // Gone at once, not at the next turn of the event loop.
        delete window;
    }
    ProgressTotal = 0;
}
