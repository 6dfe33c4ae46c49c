// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/IterCommand.h"

namespace {
struct Word {
    const char* text;
    IterCommand command;
};

constexpr Word Words[] = {
    {"Startup", IterCommand::Startup},     {"NewFrame", IterCommand::NewFrame},
    {"Refresh", IterCommand::Refresh},     {"RunFractal", IterCommand::RunFractal},
    {"Stop", IterCommand::Stop},           {"HFrame", IterCommand::HideFrames},
    {"SFrame", IterCommand::ShowFrames},   {"SameColor", IterCommand::SameColor},
    {"DifColor", IterCommand::DifferentColor}, {"Converge1", IterCommand::Converge1},
    {"Converge2", IterCommand::Converge2},
};

constexpr size_t PrefixLength = 10; // "SaveFrames", "LoadFrames"
}

IterCommand ParseIterCommand(const std::string& tag)
{
    for (const Word& word : Words)
        if (tag == word.text)
            return word.command;
    const std::string prefix = tag.substr(0, PrefixLength);
    if (prefix == "SaveFrames")
        return IterCommand::SaveFrames;
    if (prefix == "LoadFrames")
        return IterCommand::LoadFrames;
    return IterCommand::Unknown;
}

std::optional<std::string> LoadFramesPath(const std::string& tag)
{
    if (tag.size() <= PrefixLength)
        return std::nullopt;
    // The 12th character is index 11; the last character closes the parenthesis.
    if (tag.size() <= PrefixLength + 2)
        return std::string();
    return tag.substr(PrefixLength + 1, tag.size() - PrefixLength - 2);
}
