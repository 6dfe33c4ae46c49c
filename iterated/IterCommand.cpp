// SPDX-License-Identifier: GPL-3.0-or-later
#include "iterated/IterCommand.h"

#include "core/CommandWords.h"

std::optional<std::string> loadFramesPath(const std::string& tag)
{
    const size_t wordLength = CommandPrefixLength;
    if (tag.size() <= wordLength)
        return std::nullopt;
    // The 12th character is index 11; the last character closes the parenthesis.
    if (tag.size() <= wordLength + 2)
        return std::string();
    return tag.substr(wordLength + 1, tag.size() - wordLength - 2);
}
