// Starting and ending the program as a user does.
#include "DesktopTest.h"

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
