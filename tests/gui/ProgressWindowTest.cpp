// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppInfo.h"
#include "core/StatusMode.h"
#include "gui/Progress.h"
#include "gui/ProgressBarPicture.h"
#include "gui/WindowHelpers.h"
#include "gui/frmStatus.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {
const QRgb Navy = qRgb(0, 0, 128);
const QRgb White = qRgb(255, 255, 255);

// Columns of the bar's middle row that are navy, over columns clear of the text.
struct BarState {
    int navyOutsideText = 0;
    int whiteOutsideText = 0;
    int navyInText = 0;
    int whiteInText = 0;
};

BarState readBar(const QImage& bar, int textLeft, int textRight)
{
    BarState state;
    for (int x = 0; x < bar.width(); ++x)
        for (int y = 0; y < bar.height(); ++y) {
            const QRgb pixel = bar.pixel(x, y) | 0xff000000;
            const bool inText = x >= textLeft && x <= textRight;
            if (pixel == Navy)
                ++(inText ? state.navyInText : state.navyOutsideText);
            else if (pixel == White)
                ++(inText ? state.whiteInText : state.whiteOutsideText);
        }
    return state;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EndProgress();
        StatusMode = 0;
    }
    const QImage& bar() { return progressWindow()->picStatus->picture(); }
};
}

TEST_F(ProgressWindowTest, BeginShowsTheWindowWithItsTextsAndZeroPercent)
{
    BeginProgress("Writing to File...", 200);
    frmStatus* window = progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quintara");
    EXPECT_EQ(window->lblStatus->text(), "Writing to File...");
    EXPECT_EQ(window->lblAppName->text(), "Quintara");
    EXPECT_EQ(window->lblVersion->text(), "Version 2.00 ");
    EXPECT_EQ(window->lblAuthor->text(), "Copyright (C) 2026 By The Quintara Authors");
    EXPECT_EQ(ProgressTotal, 200);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->picStatus->geometry(), twipsRect(300, 2200, 4800, 300));
    const BarState state = readBar(bar(), bar().width() / 3, bar().width() * 2 / 3);
    EXPECT_EQ(state.navyOutsideText, 0);
    EXPECT_GT(state.navyInText, 0); // the text "0%" in navy on white
}

TEST_F(ProgressWindowTest, TheBarFillsFromTheLeftAndInvertsTheTextUnderIt)
{
    BeginProgress("Reading File...", 200);
    const int width = bar().width();
    const int height = bar().height();
    const int middle = height / 2;

    ShowProgress(100);
    EXPECT_EQ(bar().pixel(2, middle) | 0xff000000, Navy);
    EXPECT_EQ(bar().pixel(width - 3, middle) | 0xff000000, White);
    const int fillEnd = width / 2;
    EXPECT_EQ(bar().pixel(fillEnd - 1, 1) | 0xff000000, Navy);
    EXPECT_EQ(bar().pixel(fillEnd + 1, 1) | 0xff000000, White);

    for (int current : {200, 450}) { // the total, and above it
        ShowProgress(current);
        const BarState full = readBar(bar(), width / 3, width * 2 / 3);
        EXPECT_EQ(full.whiteOutsideText, 0) << current;
        EXPECT_GT(full.whiteInText, 0) << "the text shows white on navy";
    }
}

TEST_F(ProgressWindowTest, EndDrawsTheFullBarClosesTheWindowAndClearsTheTotal)
{
    BeginProgress("Reading File...", 8);
    ShowProgress(3);
    EndProgress();
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(ProgressTotal, 0);
    EndProgress(); // a second end is harmless
    EXPECT_EQ(ProgressTotal, 0);
}

namespace {
// Counts the bar's paints: each one is a full redraw of the bar on the screen.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
}

// A transfer reports every 128 bytes; drawing the bar each time made drawing,
// not copying, the cost of a large transfer.
TEST_F(ProgressWindowTest, TheBarIsDrawnAgainOnlyWhenItsTextOrFillChanges)
{
    const int total = 10 * 1000 * 1000;
    BeginProgress("Reading File...", total);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progressWindow()));
    PaintCounter counter;
    ProgressBarPicture* picture = progressWindow()->picStatus;
    picture->installEventFilter(&counter);
    int changes = 0;
    int lastPercent = 0, lastWidth = 0;
    for (int count = 128; count <= total; count += 128) {
        ShowProgress(count);
        const int percent = int(std::lround(100.0 * count / total));
        const int width = picture->filledWidth(double(count) / total);
        changes += percent != lastPercent || width != lastWidth;
        lastPercent = percent;
        lastWidth = width;
    }
    EXPECT_EQ(counter.paints, changes);
    EXPECT_LE(counter.paints, 100 + picture->width());
    const int middle = bar().height() / 2;
    EXPECT_EQ(bar().pixel(bar().width() - 1, middle) | 0xff000000, Navy)
        << "the last report still reaches the bar";
}

// Its load starts Timer1, whose first tick repaints the window once.
TEST_F(ProgressWindowTest, TheFirstTickOfTimer1RepaintsTheWindowAndStopsIt)
{
    BeginProgress("Writing to File...", 100);
    frmStatus* window = progressWindow();
    QTimer* timer = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1);
    EXPECT_TRUE(timer->isActive());
    PaintCounter counter;
    window->installEventFilter(&counter);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000))
        << "the first tick stops the timer";
    EXPECT_GE(counter.paints, 1);
}
