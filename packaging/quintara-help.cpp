// SPDX-License-Identifier: GPL-3.0-or-later
// Prints `quintara --help` for the build, which makes the manual page from it
// without starting the program.
#include "app/CommandLineHelp.h"

#include <cstdio>

int main()
{
    std::fputs(commandLineHelp().c_str(), stdout);
    return 0;
}
