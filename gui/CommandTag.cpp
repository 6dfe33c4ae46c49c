// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CommandTag.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

QString tagOf(const QWidget* window)
{
    return window ? window->property("Tag").toString() : QString();
}

void setTag(QWidget* window, const QString& tag)
{
    if (window)
        window->setProperty("Tag", tag);
}

QTimer* timer2Of(QWidget* window)
{
    return window ? window->findChild<QTimer*>(QStringLiteral("Timer2")) : nullptr;
}

QString commandTag(Command command, const std::optional<QString>& path)
{
    const QString word = QString::fromLatin1(commandWord(command));
    return path ? word + QLatin1Char('(') + *path + QLatin1Char(')') : word;
}

void sendCommandTag(QWidget* window, const QString& tag)
{
    if (!window)
        return;
    if (!tag.isEmpty())
        setTag(window, tag);
    if (QTimer* timer = timer2Of(window))
        timer->start();
}
