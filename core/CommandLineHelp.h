// SPDX-License-Identifier: GPL-3.0-or-later
// What `quintara --help` and `--version` print, kept in one place: the program
// prints it and the build turns it into the manual page, so the two never drift.
#pragma once

#include <string>

// The usage text of `quintara`, ending with a newline. Its form is the one the
// manual pages are made from: "usage: " line, text, a one-word heading ending
// in ':' per section, items as two spaces, the item, two or more spaces, what
// it does.
std::string commandLineHelp();

// "PROGRAM VERSION", the version the build was made as, ending with a newline.
std::string versionLine(const std::string& program);
