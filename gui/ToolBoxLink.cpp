// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ToolBoxLink.h"

namespace {
ToolBoxBuilder registeredBuilder = nullptr;
}

void registerToolBoxBuilder(ToolBoxBuilder builder)
{
    registeredBuilder = builder;
}

void requestToolBox(QWidget* window, const QString& kind)
{
    if (registeredBuilder)
        registeredBuilder(window, kind);
}
