// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrameLink.h"
#include "gui/ToolBoxLink.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <gtest/gtest.h>

// Checks two links that hand over a registered main frame and a registered tool box builder,
// including what they give when nothing is registered.
TEST(MainFrameLink, ReadsTheRegisteredFrameAndItsAreaOnlyWhileTheFrameLives)
{
    auto* frame = new QMainWindow;
    auto* area = new QMdiArea;
    frame->setCentralWidget(area);
    registerMainFrame(frame);
    EXPECT_EQ(mainFrame(), frame);
    EXPECT_EQ(mainFrameArea(), area);
    // The central widget is the frame's child, so this deletes the area as well.
    delete frame;
    EXPECT_EQ(mainFrame(), nullptr);
    EXPECT_EQ(mainFrameArea(), nullptr);
}

namespace {
// Written by recordBuild and read by the test after each request.
QWidget* builtFor = nullptr;
QString builtKind;
int builds = 0;

void recordBuild(QWidget* window, const QString& kind)
{
    builtFor = window;
    builtKind = kind;
    ++builds;
}
}

TEST(ToolBoxLink, ARequestReachesTheRegisteredBuilderWithItsWindowAndKind)
{
    // The registration outlives a single test, so it is cleared here and again at the end.
    registerToolBoxBuilder(nullptr);
    requestToolBox(nullptr, QStringLiteral("Fern #1")); // no tool box yet: nothing
    EXPECT_EQ(builds, 0);
    registerToolBoxBuilder(recordBuild);
    QWidget window;
    requestToolBox(&window, QStringLiteral("Fern #1"));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(builtFor, &window);
    EXPECT_EQ(builtKind, "Fern #1");
    registerToolBoxBuilder(nullptr);
}
