// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window of long file transfers: the program's name, version,
// credit line and disclaimer, a status line and a bar with its percentage.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;
class ProgressBarPicture;

class frmStatus : public QWidget {
    Q_OBJECT
public:
    explicit frmStatus(QWidget* owner);

    QLabel* lblStatus;
    ProgressBarPicture* picStatus;
    QLabel* lblAppName;
    QLabel* lblVersion;
    QLabel* lblAuthor;
    QLabel* lblDisclaimer;
    QTimer* Timer1; // its first tick repaints the window once
};
