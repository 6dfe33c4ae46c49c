// SPDX-License-Identifier: GPL-3.0-or-later
// The About box, which also serves as the start-up splash while StatusMode is 1.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The role is decided by StatusMode at the moment the form loads.
    explicit frmAbout(QWidget* parent = nullptr);

    bool isSplash() const { return splash; }

    QPushButton* cmdOK;
    QLabel* lblAppName;
    QLabel* lblVersion;
    QLabel* lblAuthor;
    QLabel* lblCompanyInfo;
    QLabel* lblDisclaimer;

private:
    void showAsSplash();
    bool splash = false;
};

// "&About...": shows the About box modally.
void showAboutBox(QWidget* parent);

// Closes the splash if it is up: a modal dialog opened during the splash hold
// must not open under it.
void endSplash();
