// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over of a command to a fractal window: the word goes into the
// window's "Tag" property and the window's timer "Timer2" is enabled; the window
// carries it out on its next tick.
#pragma once

#include "core/CommandWords.h"

#include <QString>
#include <optional>

class QTimer;
class QWidget;

QString tagOf(const QWidget* window);
void setTag(QWidget* window, const QString& tag);

// The window's timer named "Timer2", or nullptr.
QTimer* timer2Of(QWidget* window);

// Writes the command word (when not empty) and enables Timer2.
void sendCommandTag(QWidget* window, const QString& tag);

// The tag of a command; a path, when there is one, follows in parentheses.
QString commandTag(Command command, const std::optional<QString>& path = std::nullopt);
