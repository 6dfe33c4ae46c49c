// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame while it is loaded: floating status windows take it as their owner.
#pragma once

#include <QPointer>
#include <QWidget>

extern QPointer<QWidget> OwnerForm;
