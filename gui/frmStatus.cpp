// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/frmStatus.h"

#include "core/AppInfo.h"
#include "gui/AppLabels.h"
#include "gui/ProgressBarPicture.h"
#include "gui/Resources.h"
#include "gui/TitleBarButtons.h"
#include "gui/WindowHelpers.h"

#include <QLabel>
#include <QTimer>

frmStatus::frmStatus(QWidget* owner)
    // Owned by the main frame so that it stays above it and goes with it.
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(appIcon(ProgramIcon));
    sizeTwips(this, 5412, 2808);

    makeIconPicture(this, 300, 300, 384);
    lblAppName = makeLabel(this, "lblAppName", 900, 300, 4200, 220);
    lblAppName->setFont(boldHeadingFont());
    lblVersion = makeLabel(this, "lblVersion", 900, 530, 4200, 204);
    lblAuthor = makeLabel(this, "lblAuthor", 300, 800, 4800, 204);
    lblDisclaimer = makeLabel(this, "lblDisclaimer", 300, 1100, 4800, 800);
    lblDisclaimer->setWordWrap(true);
    lblStatus = makeLabel(this, "lblStatus", 300, 2000, 4800, 240);
    lblStatus->setFont(boldHeadingFont());
    lblStatus->setText(QStringLiteral("Loading... Please Wait."));
    picStatus = new ProgressBarPicture(this);
    placeTwips(picStatus, 300, 2200, 4800, 300);
    picStatus->setFont(boldHeadingFont());

    const QString name = QString::fromStdString(AppInfo.AppName);
    lblAppName->setText(name);
    lblVersion->setText(QString::fromStdString(AppInfo.AppVersionText));
    lblAuthor->setText(QString::fromStdString(AppInfo.creditLine()));
    setWindowTitle(name);
    lblDisclaimer->setText(QString::fromStdString(AppInfo.AppDisclaimer));
    const int designBottom = lblDisclaimer->geometry().bottom() + 1;
    pushDown(this, designBottom, growToWrappedText(lblDisclaimer));
    setFixedSize(size());
    withoutMinimiseOrMaximise(this);
    CenterForm(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        repaint();
    });
    Timer1->start();
}
