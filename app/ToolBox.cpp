#include "app/ToolBox.h"

void BuildToolBox(QWidget*, const QString&)
{
}

void ShowToolBox()
{
}

void UnloadToolBox()
{
}
