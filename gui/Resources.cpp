// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Resources.h"

#include <QPixmap>

QIcon appIcon(int id)
{
    return QIcon(QStringLiteral(":/icon%1.xpm").arg(id));
}

QCursor appCursor(int id)
{
    const QPixmap picture(QStringLiteral(":/cursor%1.xpm").arg(id));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, picture.width() / 2 - 1, picture.height() / 2 - 1);
}
