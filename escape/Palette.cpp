#include "escape/Palette.h"

void BuildPalette()
{
}
