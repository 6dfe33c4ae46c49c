// SPDX-License-Identifier: GPL-3.0-or-later
// quintara-tool import-ifs: IFS code files, as people who draw iterated
// fractals publish them, turned into frames files and an extension that adds
// them to the Choose Fractal dialog.
#pragma once

#include <string>
#include <vector>

extern const char* const ImportIfsUsage;

// import-ifs FILE.ifs: lists the entries. import-ifs FILE.ifs ENTRY OUT.fsv:
// one entry as a frames file. import-ifs --all FILE.ifs FOLDER: every good
// entry and an extension file. Exit status: 0 done, 1 a file could not be read
// or written or an entry was skipped, 2 bad arguments.
int runImportIfs(const std::vector<std::string>& arguments);
