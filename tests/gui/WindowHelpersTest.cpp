// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeClock.h"

#include "gui/CommandTag.h"
#include "gui/WindowHelpers.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// Checks unit conversion, form placement, control state, window ownership, timed waits and command
// words on small widgets of each test's own. Sizes derive from the primary screen's resolution
// instead of fixed pixel counts. The wait tests put a FakeClock in place of the application clock
// and read how long it idled, so no real time needs to pass.
TEST(WindowHelpers, TwipsFollowTheScreensLogicalDpi)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // An inch has 1440 twips, so a screen of 96 dots per inch gives 1440 / 96 = 15 twips per
    // pixel.
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 1440.0 / dpi);
    EXPECT_EQ(twipsToPixelsY(1440), qRound(dpi));
    EXPECT_EQ(twipsToPixelsX(0), 0);
    EXPECT_DOUBLE_EQ(pixelsToTwipsX(twipsToPixelsX(1440)), 1440.0 / twipsPerPixelX() * twipsPerPixelX());
}

TEST(WindowHelpers, SetClientHeightSizesTheClientAreaAndLeavesANearOneAlone)
{
    QWidget form;
    form.resize(100, 40);
    // At 15 twips per pixel this is 3240 / 15 = 216 pixels, far enough from 40 to be applied.
    SetClientHeight(&form, 3240);
    EXPECT_EQ(form.height(), twipsToPixelsY(3240));
    form.resize(100, form.height() + 2);
    SetClientHeight(&form, 3240); // within two pixels: left as it is
    EXPECT_EQ(form.height(), twipsToPixelsY(3240) + 2);
    EXPECT_EQ(form.width(), 100);
}

TEST(WindowHelpers, CenterFormPlacesTheFormInTheMiddleOfItsScreen)
{
    QWidget form;
    form.resize(300, 200);
    CenterForm(&form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = form.frameGeometry();
    // Halving an odd remainder drops half a pixel, hence the tolerance of one.
    EXPECT_NEAR(outer.left() - screen.left(), (screen.width() - outer.width()) / 2, 1);
    EXPECT_NEAR(outer.top() - screen.top(), (screen.height() - outer.height()) / 2, 1);
}

TEST(WindowHelpers, ShowAndHideControlSetEnabledAndVisibleTogether)
{
    QWidget form;
    QWidget* control = new QWidget(&form);
    // A child counts as visible only while its parent is shown, so the form must be up first.
    form.show();
    HideControl(control);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(control->isVisible());
    ShowControl(control);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(control->isVisible());
}

TEST(WindowHelpers, SetOwnerWindowReturnsThePreviousOwnerAndKeepsTheWindowShown)
{
    QWidget frame;
    QWidget other;
    QWidget owned(nullptr, Qt::Tool);
    owned.show();
    EXPECT_EQ(SetOwnerWindow(&owned, &frame), nullptr);
    EXPECT_EQ(SetOwnerWindow(&owned, &other), &frame);
    // Giving a Qt widget a new parent normally hides it and can turn it into a child, so both
    // states are checked after two changes of owner.
    EXPECT_TRUE(owned.isWindow());
    EXPECT_TRUE(owned.isVisible());
    EXPECT_EQ(SetOwnerWindow(&owned, nullptr), &other);
    EXPECT_EQ(owned.parentWidget(), nullptr);
}

TEST(WindowHelpers, LetEventsRunForWaitsOnTheApplicationClockUntilToldToStop)
{
    FakeClock clock;
    ScopedClock useClock(clock);
    letEventsRunFor(1.6);
    EXPECT_NEAR(clock.idled, 1.6, 1e-9);

    clock.idled = 0;
    int looks = 0;
    // The condition turns true at the third look, so the wait must end long before its five
    // seconds.
    letEventsRunFor(5.0, [&] { return ++looks == 3; });
    EXPECT_EQ(looks, 3);
    EXPECT_LT(clock.idled, 0.05);
}

TEST(CommandTag, TheWordGoesIntoTagAndTimer2IsEnabled)
{
    QWidget window;
    auto* timer = new QTimer(&window);
    timer->setObjectName("Timer2");
    timer->setInterval(1);
    sendCommandTag(&window, "ZoomOut");
    EXPECT_EQ(tagOf(&window), "ZoomOut");
    EXPECT_TRUE(timer2Of(&window)->isActive());
    // The word is replaced even though the timer is already running.
    sendCommandTag(&window, "Refresh"); // a later word replaces an earlier one
    EXPECT_EQ(tagOf(&window), "Refresh");
    QWidget noTimer;
    sendCommandTag(&noTimer, "Refresh"); // nothing to enable, nothing fails
    EXPECT_EQ(tagOf(&noTimer), "Refresh");
}

TEST(WindowHelpers, AWaitEndsWhenWhatIsLeftIsBelowTheClocksResolution)
{
    FakeClock clock;
    // Doubles near 1024 lie about 2.3e-13 apart, so a step of 1e-13 is under half a gap and rounds
    // away.
    clock.now = 1024.0; // adding 1e-13 here leaves the clock unchanged
    ScopedClock useClock(clock);
    letEventsRunFor(1e-13); // used to wait for ever
    EXPECT_EQ(clock.idled, 0.0);
}
