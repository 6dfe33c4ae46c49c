#include "iterated/PMenu.h"

void LoadPMenu()
{
}

void UnloadPMenu()
{
}
