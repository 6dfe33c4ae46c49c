#include "app/OwnerForm.h"

QPointer<QWidget> OwnerForm;
