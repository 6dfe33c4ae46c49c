// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folder (the folder of the executable) and the paths of the
// files it holds, which stored data writes relative to it with backslashes.
#pragma once

#include <string>

const std::string& programFolder();
// Also makes the program folder the temporary folder again and forgets the
// user's extension folder: both are chosen for a program folder.
void setProgramFolder(const std::string& folder);

// Where temporary plain copies go: the program folder unless start-up chose
// another; "" when no folder could be had, and never a folder by default.
const std::string& temporaryFolder();
void setTemporaryFolder(const std::string& folder);
// No folder for temporary plain copies: loads and saves say so, with `why`.
void setNoTemporaryFolder(const std::string& why);
// Why there is no temporary folder, in words for the user.
std::string noTemporaryFolderReason();

// The user's own extension folder, read after the program folder; "" for none.
const std::string& userExtensionsFolder();
void setUserExtensionsFolder(const std::string& folder);

// True when the folder is the root of the file system, where the program refuses to run.
bool isRootFolder(const std::string& folder);

// Joins a name written with backslashes ("\frames\fern1.fsv" or "frames\fern1.fsv")
// to the program's folder with the native separator.
std::string programPath(const std::string& backslashName);

// The same join onto any folder.
std::string joinBackslashPath(const std::string& folder, const std::string& backslashName);
