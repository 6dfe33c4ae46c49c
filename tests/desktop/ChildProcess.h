// SPDX-License-Identifier: GPL-3.0-or-later
// A program the desktop suite starts: the X server, the window manager or
// Quintara itself, with its own environment and its output in a log file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `arguments[0]` (looked up on PATH) with the current environment
    // changed by `environment` (an empty value removes the variable). Output
    // goes to `logPath`. `keepOpen` is a descriptor the child inherits.
    bool start(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& logPath,
               int keepOpen = -1);
    bool running();
    // The exit status once the process has ended (128 + signal when killed),
    // waiting at most `seconds`.
    std::optional<int> waitFor(double seconds);
    void terminate(); // SIGTERM, then SIGKILL if it does not end
    int pid() const { return processId; }

private:
    int processId = -1;
    std::optional<int> status;
};
