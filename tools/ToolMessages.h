// SPDX-License-Identifier: GPL-3.0-or-later
// What quintara-tool says on standard error when a file fails it: one line
// naming the file and the real cause.
#pragma once

#include "storage/FileProblem.h"

#include <string>

// "quintara-tool: cannot read PATH: CAUSE"; returns exit status 1.
int cannotRead(const std::string& path, const FileProblem& problem);
// "quintara-tool: cannot write PATH: CAUSE"; returns exit status 1.
int cannotWrite(const std::string& path, const FileProblem& problem);
int cannotWrite(const std::string& path, const std::string& cause);
