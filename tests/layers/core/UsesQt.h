// SPDX-License-Identifier: GPL-3.0-or-later
// The ground folder includes a Qt header.
#include <QString>
