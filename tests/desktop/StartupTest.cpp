// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and ending the program as a user does.
#include "DesktopTest.h"

#include <iostream>

class Startup : public DesktopTest {};

TEST_F(Startup, ExitEndsTheProgramWithStatusZero)
{
    startProgram();
    const XWindow frame = waitForWindow("Quintara");
    EXPECT_TRUE(x().netWmState(frame).contains("_NET_WM_STATE_MAXIMIZED_VERT"))
        << "the main frame starts maximised; screen: " << shot("frame");
    menu("f", "e");
    const std::optional<int> status = waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running; screen: " << shot("running");
    EXPECT_EQ(*status, 0);
}

// The splash stays above every window for its hold; a dialog opened in that
// time once opened under it, out of reach.
TEST_F(Startup, ADialogOpenedDuringTheSplashHoldComesUpInSight)
{
    launchProgram();
    WAIT_FOR(control("Quintara").has_value() && !windows("Tool Box").empty(), "the main frame");
    const bool duringTheHold = control("frmAbout").has_value();
    x().key("f", {"ctrl"});
    const XWindow dialog = waitForDialog("Choose Fractal");
    ASSERT_NE(dialog, 0u);
    // Before, the splash stayed over the dialog for as long as the dialog was up.
    EXPECT_TRUE(waitFor([this] { return !control("frmAbout").has_value(); }, 1.5))
        << "the splash is still up over the dialog; screen: " << shot("splash");
    if (!duringTheHold)
        std::cout << "note: the splash had ended before the dialog was asked for\n";
    clickControl("cmdCancel");
    WAIT_FOR(windowGone("Choose Fractal"), "the dialog to close");
}
