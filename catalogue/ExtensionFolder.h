// Finding the extension files in a folder.
#pragma once

#include <string>
#include <vector>

// The names of the files in `folder` whose extension is ".FEX" in any letter
// case, in the order the file system lists them. Folders are left out.
std::vector<std::string> ExtensionFileNames(const std::string& folder);
