// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HandoffMessage.h"

namespace {
constexpr char Opening[] = "QUINTARA-OPEN 1\n";
}

std::string encodeHandoff(const std::vector<std::string>& absolutePaths)
{
    std::string message = Opening;
    for (const std::string& path : absolutePaths)
        message += path + '\0';
    return message;
}

std::optional<std::vector<std::string>> decodeHandoff(const std::string& message)
{
    const std::string opening = Opening;
    if (message.size() > HandoffMessageCap || message.compare(0, opening.size(), opening) != 0)
        return std::nullopt;
    std::vector<std::string> paths;
    size_t start = opening.size();
    while (start < message.size()) {
        const size_t end = message.find('\0', start);
        if (end == std::string::npos)
            return std::nullopt; // cut short
        std::string path = message.substr(start, end - start);
        if (path.empty() || path[0] != '/' || paths.size() == HandoffFileCap)
            return std::nullopt;
        paths.push_back(std::move(path));
        start = end + 1;
    }
    return paths;
}
