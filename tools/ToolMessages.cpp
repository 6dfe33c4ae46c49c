// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ToolMessages.h"

#include <cstdio>

int cannotRead(const std::string& path, const FileProblem& problem)
{
    std::fprintf(stderr, "quintara-tool: cannot read %s: %s\n", path.c_str(),
                 describeFileProblem(problem).c_str());
    return 1;
}

int cannotWrite(const std::string& path, const FileProblem& problem)
{
    return cannotWrite(path, describeFileProblem(problem));
}

int cannotWrite(const std::string& path, const std::string& cause)
{
    std::fprintf(stderr, "quintara-tool: cannot write %s: %s\n", path.c_str(), cause.c_str());
    return 1;
}
