// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/clsFracSet.h"

namespace {
const char* const Missing = "ERR";
}

void clsFracSet::LoadFracSet(const ExtensionKeyReader& read)
{
    for (int i = 1;; ++i) {
        const std::string number = std::to_string(i);
        const std::string path = read(Name, "File" + number);
        if (path == Missing)
            return;
        // Both vectors grow together, so a name and its path share an index. GetFilePath depends
        // on this.
        FilePaths.push_back(path);
        FracNames.push_back(read(Name, "File" + number + "Name"));
    }
}

void clsFracSet::ShowFracTypes(std::vector<std::string>& lst) const
{
    lst.insert(lst.end(), FracNames.begin(), FracNames.end());
}

std::string clsFracSet::GetFilePath(const std::string& FracName) const
{
    // When a display name occurs twice, the earlier entry's path is returned and the later one
    // cannot be reached by name.
    for (size_t i = 0; i < FracNames.size(); ++i)
        if (FracNames[i] == FracName)
            return FilePaths[i];
    return "";
}
