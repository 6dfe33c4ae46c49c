// SPDX-License-Identifier: GPL-3.0-or-later
// A private folder for targets that read through files: in memory when the
// machine has /dev/shm, so that runs do not wear the disk; removed at exit.
#pragma once

#include <string>

// The folder, created on first use; the same one for the whole run.
const std::string& fuzzFolder();

// Replaces the file `name` in the folder with `bytes`; returns its path.
std::string writeFuzzFile(const std::string& name, const std::string& bytes);
