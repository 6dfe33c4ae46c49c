// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ToolCommands.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> captionsOf(const std::vector<ToolButton>& buttons)
{
    std::vector<std::string> captions;
    for (const ToolButton& button : buttons)
        captions.push_back(button.caption);
    return captions;
}
}

TEST(ToolCommands, TheNoWindowAndEscapeTimeSetsAreFixed)
{
    EXPECT_EQ(captionsOf(toolButtonsFor(ToolSet::NoWindow)),
              (std::vector<std::string>{"New Fractal", "Load Frames File"}));
    EXPECT_EQ(captionsOf(toolButtonsFor(ToolSet::EscapeTime)),
              (std::vector<std::string>{"Window Properties", "Refresh Window", "Zoom Out",
                                        "Save Picture", "Save Properties", "Load Properties"}));
}

TEST(ToolCommands, TheIteratedSetFollowsTheWindowCaption)
{
    struct Case {
        const char* caption;
        const char* third;
        const char* sixth;
        const char* seventh;
        bool running;
    };
    const Case cases[] = {
        {"Fern #1", "Run Fractal", "Show Frame", "Same Color", false},
        {"Fern #1 - [Show Frame]", "Run Fractal", "Hide Frame", "Same Color", false},
        {"Fern #1 - [Same Color]", "Run Fractal", "Show Frame", "Different Color", false},
        {"Fern #1 - [RUN] - [Show Frame] - [Same Color]", "Stop", "Hide Frame",
         "Different Color", true},
        {"Fern #1 - [run] - [show frame]", "Run Fractal", "Show Frame", "Same Color", false},
    };
    for (const Case& c : cases) {
        const std::vector<ToolButton> buttons = toolButtonsFor(ToolSet::Iterated, c.caption);
        ASSERT_EQ(buttons.size(), 9u);
        EXPECT_EQ(buttons[0].caption, "New Frame");
        EXPECT_EQ(buttons[2].caption, c.third) << c.caption;
        EXPECT_EQ(buttons[5].caption, c.sixth) << c.caption;
        EXPECT_EQ(buttons[6].caption, c.seventh) << c.caption;
        EXPECT_EQ(buttons[7].caption, "Save Frames");
        EXPECT_EQ(buttons[8].caption, "Load Frames");
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i].enabled, !c.running || i == 2 || i == 7)
                << c.caption << " button " << i;
    }
}

TEST(ToolCommands, EachCaptionSendsItsWordOnlyInItsOwnSet)
{
    struct Case {
        ToolSet set;
        const char* caption;
        const char* tag;
    };
    const Case cases[] = {
        {ToolSet::EscapeTime, "Window Properties", "WinProp"},
        {ToolSet::EscapeTime, "Refresh Window", "Refresh"},
        {ToolSet::EscapeTime, "Zoom Out", "ZoomOut"},
        {ToolSet::EscapeTime, "Save Picture", "SavePic"},
        {ToolSet::EscapeTime, "Save Properties", "SaveProp"},
        {ToolSet::EscapeTime, "Load Properties", "LoadProp"},
        {ToolSet::EscapeTime, "New Frame", ""},
        {ToolSet::Iterated, "New Frame", "NewFrame"},
        {ToolSet::Iterated, "Refresh Window", "Refresh"},
        {ToolSet::Iterated, "Run Fractal", "RunFractal"},
        {ToolSet::Iterated, "Stop", "Stop"},
        {ToolSet::Iterated, "Converge #1", "Converge1"},
        {ToolSet::Iterated, "Converge #2", "Converge2"},
        {ToolSet::Iterated, "Hide Frame", "HFrame"},
        {ToolSet::Iterated, "Show Frame", "SFrame"},
        {ToolSet::Iterated, "Same Color", "SameColor"},
        {ToolSet::Iterated, "Different Color", "DifColor"},
        {ToolSet::Iterated, "Save Frames", "SaveFrames"},
        {ToolSet::Iterated, "Load Frames", "LoadFrames"},
        {ToolSet::Iterated, "Zoom Out", ""},
        {ToolSet::NoWindow, "New Fractal", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandTagFor(c.set, c.caption), c.tag) << c.caption;
}

TEST(ToolCommands, TheKindTextAloneChoosesBySpelling)
{
    EXPECT_EQ(toolSetOfKind(""), ToolSet::NoWindow);
    EXPECT_EQ(toolSetOfKind("Mandelbrot Set"), ToolSet::EscapeTime);
    EXPECT_EQ(toolSetOfKind("Cosine Fractal"), ToolSet::EscapeTime);
    EXPECT_EQ(toolSetOfKind("mandelbrot set"), ToolSet::Iterated);
    EXPECT_EQ(toolSetOfKind("Fern #1"), ToolSet::Iterated);
}
