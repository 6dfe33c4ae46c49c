#include "app/Progress.h"

#include "app/OwnerForm.h"
#include "app/ProgressBarPicture.h"
#include "app/StatusMode.h"
#include "app/frmStatus.h"

#include <QLabel>
#include <QPointer>

namespace {
QPointer<frmStatus> window;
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
    ProgressTotal = total;
    ShowProgress(0);
}

void ShowProgress(int32_t current)
{
    if (!window)
        return;
    const int32_t percent = ProgressPercent(current, ProgressTotal);
    const QString text = percent > 100 ? QStringLiteral("100%") : QString::number(percent) + '%';
    window->picStatus->drawProgress(ProgressFraction(current, ProgressTotal), text);
    window->picStatus->repaint();
}

void EndProgress()
{
    ShowProgress(ProgressTotal);
    if (window) {
        window->close();
        // Gone at once, not at the next turn of the event loop.
        delete window;
    }
    ProgressTotal = 0;
}
