// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps to the layers: GUI support over storage and the ground.
#include "core/UsesQt.h"
#include "storage/Anything.h"
#include <QWidget>
