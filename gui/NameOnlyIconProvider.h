// SPDX-License-Identifier: GPL-3.0-or-later
// Icons and type names for the file dialogs, decided by a file's kind and name
// alone. Qt's own provider reads a file to guess its type when the name does
// not tell it; in /proc, or with a device or a pipe, that read may never end.
#pragma once

#include <QAbstractFileIconProvider>

class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    NameOnlyIconProvider();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
