// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ToolCommands.h"

namespace {
struct CommandRow {
    const char* caption;
    const char* tag;
};

const CommandRow EscapeRows[] = {
    {"Window Properties", "WinProp"}, {"Refresh Window", "Refresh"},
    {"Zoom Out", "ZoomOut"},          {"Save Picture", "SavePic"},
    {"Save Properties", "SaveProp"},  {"Load Properties", "LoadProp"},
};

const CommandRow IteratedRows[] = {
    {"New Frame", "NewFrame"},       {"Refresh Window", "Refresh"},
    {"Run Fractal", "RunFractal"},   {"Stop", "Stop"},
    {"Converge #1", "Converge1"},    {"Converge #2", "Converge2"},
    {"Hide Frame", "HFrame"},        {"Show Frame", "SFrame"},
    {"Same Color", "SameColor"},     {"Different Color", "DifColor"},
    {"Save Frames", "SaveFrames"},   {"Load Frames", "LoadFrames"},
};

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::vector<ToolButton> iteratedButtons(const std::string& caption)
{
    const bool running = contains(caption, "RUN");
    std::vector<ToolButton> buttons = {
        {"New Frame"},
        {"Refresh Window"},
        {running ? "Stop" : "Run Fractal"},
        {"Converge #1"},
        {"Converge #2"},
        {contains(caption, "Show Frame") ? "Hide Frame" : "Show Frame"},
        {contains(caption, "Same Color") ? "Different Color" : "Same Color"},
        {"Save Frames"},
        {"Load Frames"},
    };
    // While running only "Stop" and "Save Frames" may be pressed.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].enabled = !running || i == 2 || i == 7;
    return buttons;
}
}

std::vector<ToolButton> ToolButtonsFor(ToolSet set, const std::string& windowCaption)
{
    switch (set) {
    case ToolSet::EscapeTime: {
        std::vector<ToolButton> buttons;
        for (const CommandRow& row : EscapeRows)
            buttons.push_back({row.caption});
        return buttons;
    }
    case ToolSet::Iterated:
        return iteratedButtons(windowCaption);
    case ToolSet::NoWindow:
        break;
    }
    return {{"New Fractal"}, {"Load Frames File"}};
}

std::string CommandTagFor(ToolSet set, const std::string& caption)
{
    if (set == ToolSet::EscapeTime) {
        for (const CommandRow& row : EscapeRows)
            if (caption == row.caption)
                return row.tag;
    } else if (set == ToolSet::Iterated) {
        for (const CommandRow& row : IteratedRows)
            if (caption == row.caption)
                return row.tag;
    }
    return "";
}

ToolSet ToolSetOfKind(const std::string& kind)
{
    if (kind.empty())
        return ToolSet::NoWindow;
    if (kind == "Mandelbrot Set" || kind == "Cosine Fractal")
        return ToolSet::EscapeTime;
    return ToolSet::Iterated;
}
