// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the GUI tests inside one QApplication on the offscreen platform.
#include "support/ScriptedModalService.h"

#include "core/AppInfo.h"
#include "gui/AppLabels.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    setProgramFont();
    FillAppInfo();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
