// SPDX-License-Identifier: GPL-3.0-or-later
// quintara-tool export-ifs: a frames file as an IFS code entry, so that a
// design made in a window can go to other programs.
#pragma once

#include <string>
#include <vector>

extern const char* const ExportIfsUsage;

// export-ifs STORED.fsv: the entry on standard output. Exit status: 0 written,
// 1 the file was refused or holds no frames, 2 bad arguments.
int runExportIfs(const std::vector<std::string>& arguments);
