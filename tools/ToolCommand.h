// SPDX-License-Identifier: GPL-3.0-or-later
// One subcommand of quintara-tool: its name, its usage line and what it runs.
#pragma once

#include <string>
#include <vector>

struct ToolCommand {
    const char* name;
    const char* usage; // one or more lines, without the program name
    // Takes the arguments after the subcommand's name; returns the exit status
    // (2 for bad arguments, after a one-line usage message on standard error).
    int (*run)(const std::vector<std::string>& arguments);
};
