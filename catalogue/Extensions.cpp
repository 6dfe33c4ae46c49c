#include "catalogue/Extensions.h"

void LoadExtensionFiles()
{
}
