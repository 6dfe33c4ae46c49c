// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommandLine.h"

#include <set>

namespace {
bool isOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-';
}

// The toolkit's own options: read by it, and passed over here when the
// arguments are read before it has taken them out.
const std::set<std::string> ToolkitOptionsWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display", "-geometry",
    "-title", "-name", "-style", "-stylesheet", "-session", "-qwindowgeometry",
    "-qwindowtitle", "-qwindowicon"};
const std::set<std::string> ToolkitFlags = {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount"};
}

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            line.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.ask = CommandLine::Ask::Help;
            return line;
        } else if (argument == "--version") {
            line.ask = CommandLine::Ask::Version;
            return line;
        } else if (ToolkitOptionsWithValue.count(argument)) {
            ++i;
        } else if (ToolkitFlags.count(argument)) {
        } else if (argument == "--screenshots" && i + 1 < arguments.size()) {
            line.screenshotsFolder = arguments[++i];
        } else {
            line.ask = CommandLine::Ask::Refused;
            line.refusal = "unknown option " + argument;
            return line;
        }
    }
    return line;
}
