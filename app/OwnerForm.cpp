// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OwnerForm.h"

QPointer<QWidget> OwnerForm;
