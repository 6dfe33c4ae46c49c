// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommandLine.h"
#include "app/HandoffMessage.h"

#include <gtest/gtest.h>

using Ask = CommandLine::Ask;

TEST(CommandLine, ReadsFilesOptionsAndTheEndOfOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        Ask ask;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{}, Ask::Run, {}},
        {{"a.fsv", "b.FPR"}, Ask::Run, {"a.fsv", "b.FPR"}},
        {{"a.fsv", "--help"}, Ask::Help, {"a.fsv"}},
        {{"-h"}, Ask::Help, {}},
        {{"--version", "x"}, Ask::Version, {}},
        {{"--", "--help", "-"}, Ask::Run, {"--help", "-"}},
        {{"-"}, Ask::Run, {"-"}},
        {{"--open", "a.fsv"}, Ask::Refused, {}},
        // Read before the toolkit takes its own options out.
        {{"-platform", "offscreen", "a.fsv", "-reverse", "-style", "x"}, Ask::Run, {"a.fsv"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.ask, c.ask) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.files, c.files) << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(ReadCommandLine({"--open"}).refusal, "unknown option --open");
}

TEST(CommandLine, OnlyHelpAndVersionAreAnsweredWithoutADisplay)
{
    EXPECT_TRUE(AsksOnlyForText({"--help"}));
    EXPECT_TRUE(AsksOnlyForText({"a.fsv", "--version"}));
    EXPECT_FALSE(AsksOnlyForText({"a.fsv"}));
    EXPECT_FALSE(AsksOnlyForText({"--", "--help"}));
    EXPECT_EQ(ReadCommandLine({"--screenshots", "/tmp/x"}).screenshotsFolder, "/tmp/x");
}

TEST(HandoffMessage, PathsGoThroughWhateverTheyHold)
{
    const std::vector<std::string> paths = {"/home/a/fern.fsv", "/tmp/new\nline.FPR",
                                            "/x/\xC3\xA9t\xC3\xA9.fex", "/with space/b"};
    EXPECT_EQ(DecodeHandoff(EncodeHandoff(paths)), paths);
    EXPECT_EQ(DecodeHandoff(EncodeHandoff({})), std::vector<std::string>());
}

TEST(HandoffMessage, AnythingElseIsRefusedWhole)
{
    const std::string good = EncodeHandoff({"/a.fsv"});
    std::string tooMany = EncodeHandoff({});
    for (size_t i = 0; i <= HandoffFileCap; ++i)
        tooMany += "/f" + std::string(1, '\0');
    const std::string cases[] = {
        "",
        "QUINTARA-OPEN 2\n/a.fsv" + std::string(1, '\0'),
        good.substr(0, good.size() - 1),                      // cut short
        EncodeHandoff({"relative.fsv"}),
        EncodeHandoff({"/a.fsv", ""}),
        good + std::string(HandoffMessageCap, 'x'),
        tooMany,
    };
    for (const std::string& message : cases)
        EXPECT_FALSE(DecodeHandoff(message).has_value()) << message.substr(0, 40);
}
