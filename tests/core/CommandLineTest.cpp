// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HandoffMessage.h"
#include "core/CommandLine.h"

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
        const CommandLine line = readCommandLine(c.arguments);
        EXPECT_EQ(line.ask, c.ask) << testing::PrintToString(c.arguments);
        EXPECT_EQ(line.files, c.files) << testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(readCommandLine({"--open"}).refusal, "unknown option --open");
}

TEST(CommandLine, TakesTheScreenshotsFolder)
{
    EXPECT_EQ(readCommandLine({"--screenshots", "/tmp/x"}).screenshotsFolder, "/tmp/x");
}

TEST(HandoffMessage, PathsGoThroughWhateverTheyHold)
{
    const std::vector<std::string> paths = {"/home/a/fern.fsv", "/tmp/new\nline.FPR",
                                            "/x/\xC3\xA9t\xC3\xA9.fex", "/with space/b"};
    EXPECT_EQ(decodeHandoff(encodeHandoff(paths)), paths);
    EXPECT_EQ(decodeHandoff(encodeHandoff({})), std::vector<std::string>());
}

TEST(HandoffMessage, AnythingElseIsRefusedWhole)
{
    const std::string good = encodeHandoff({"/a.fsv"});
    std::string tooMany = encodeHandoff({});
    for (size_t i = 0; i <= HandoffFileCap; ++i)
        tooMany += "/f" + std::string(1, '\0');
    const std::string cases[] = {
        "",
        "QUINTARA-OPEN 2\n/a.fsv" + std::string(1, '\0'),
        good.substr(0, good.size() - 1),                      // cut short
        encodeHandoff({"relative.fsv"}),
        encodeHandoff({"/a.fsv", ""}),
        good + std::string(HandoffMessageCap, 'x'),
        tooMany,
    };
    for (const std::string& message : cases)
        EXPECT_FALSE(decodeHandoff(message).has_value()) << message.substr(0, 40);
}
