// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommandWords.h"

#include <gtest/gtest.h>

// The escape-time window takes words exactly; the iterated window also takes
// "SaveFrames" and "LoadFrames" by their first ten characters.
TEST(CommandWords, EachWindowMatchesTagsByItsOwnRule)
{
    const struct {
        const char* tag;
        Command exact;
        Command byPrefix;
    } cases[] = {
        {"Startup", Command::Startup, Command::Startup},
        {"NewFrame", Command::NewFrame, Command::NewFrame},
        {"Refresh", Command::Refresh, Command::Refresh},
        {"RunFractal", Command::RunFractal, Command::RunFractal},
        {"Stop", Command::Stop, Command::Stop},
        {"HFrame", Command::HideFrames, Command::HideFrames},
        {"SFrame", Command::ShowFrames, Command::ShowFrames},
        {"SameColor", Command::SameColor, Command::SameColor},
        {"DifColor", Command::DifferentColor, Command::DifferentColor},
        {"Converge1", Command::Converge1, Command::Converge1},
        {"Converge2", Command::Converge2, Command::Converge2},
        {"WinProp", Command::WinProp, Command::WinProp},
        {"SavePic", Command::SavePic, Command::SavePic},
        {"ZoomOut", Command::ZoomOut, Command::ZoomOut},
        {"SaveProp", Command::SaveProp, Command::SaveProp},
        {"LoadProp", Command::LoadProp, Command::LoadProp},
        {"SaveFrames", Command::SaveFrames, Command::SaveFrames},
        {"SaveFramesAs", Command::Unknown, Command::SaveFrames},
        {"LoadFrames", Command::LoadFrames, Command::LoadFrames},
        {"LoadFrames(/x/fern1.fsv)", Command::Unknown, Command::LoadFrames},
        {"SavePropAs", Command::Unknown, Command::Unknown},
        {"RunFractal(x)", Command::Unknown, Command::Unknown}, // ten characters, but not a file word
        {"stop", Command::Unknown, Command::Unknown},
        {"Stop ", Command::Unknown, Command::Unknown},
        {"LoadFrame", Command::Unknown, Command::Unknown},
        {"loadframes", Command::Unknown, Command::Unknown},
        {"", Command::Unknown, Command::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exactCommand(c.tag), c.exact) << c.tag;
        EXPECT_EQ(commandByPrefix(c.tag), c.byPrefix) << c.tag;
    }
}

TEST(CommandWords, EveryCommandReadsBackFromItsWord)
{
    for (int i = 0; i < static_cast<int>(Command::Unknown); ++i) {
        const Command command = static_cast<Command>(i);
        EXPECT_EQ(exactCommand(commandWord(command)), command) << commandWord(command);
    }
    EXPECT_STREQ(commandWord(Command::Unknown), "");
}
