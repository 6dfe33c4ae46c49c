// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the extension files in a folder.
#pragma once

#include <string>
#include <vector>

// The names of the files in `folder` whose extension is ".FEX" in any letter
// case, in the order the file system lists them. Folders are left out.
std::vector<std::string> extensionFileNames(const std::string& folder);

// One extension file to read and the folder its frames-file paths start from.
struct ExtensionFile {
    std::string path;
    std::string folder;
};

// The extension files of each folder in turn, each folder's in the order the
// file system lists them. Empty folder names, and a folder named before, are skipped.
std::vector<ExtensionFile> extensionFiles(const std::vector<std::string>& folders);
