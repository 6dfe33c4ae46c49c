// SPDX-License-Identifier: GPL-3.0-or-later
// The small panel without a title bar that shows which frames file or
// extension is being loaded, with its description and author.
#pragma once

#include <QWidget>

class QLabel;

class FraFNInfo : public QWidget {
    Q_OBJECT
public:
    // Reads ChosenFractalSource and FramesFileAuthor, shows itself and paints at once.
    FraFNInfo();

    QLabel* lblLoading;
    QLabel* lblDescription;
    QLabel* lblDescripV;
    QLabel* lblAuthor;
    QLabel* lblAuthorV;
};
