// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/clsExtension.h"

#include <algorithm>

std::vector<clsExtension> Extensions;

void clsExtension::LoadExtension(const ExtensionKeyReader& read)
{
    for (int i = 1;; ++i) {
        // The numbers must run without a gap: with Set1, Set2 and Set4, the read of Set3 gives
        // "ERR" and Set4 is not reached.
        const std::string name = read("Fractal Sets", "Set" + std::to_string(i));
        if (name == "ERR")
            return;
        clsFracSet set;
        // Has to be set before LoadFracSet, which uses Name as the section to read from.
        set.Name = name;
        set.LoadFracSet(read);
        FracSets.push_back(std::move(set));
    }
}

void clsExtension::ShowFracSets(std::vector<std::string>& cmb) const
{
    for (const clsFracSet& set : FracSets)
        if (std::find(cmb.begin(), cmb.end(), set.Name) == cmb.end())
            cmb.push_back(set.Name);
}

void clsExtension::ShowFracTypes(std::vector<std::string>& lst, const std::string& FracSetName) const
{
    for (const clsFracSet& set : FracSets)
        if (set.Name == FracSetName)
            set.ShowFracTypes(lst);
}

std::string clsExtension::GetFilePath(const std::string& FracSetName, const std::string& FracName) const
{
    for (const clsFracSet& set : FracSets) {
        if (set.Name != FracSetName)
            continue;
        const std::string path = set.GetFilePath(FracName);
        // An empty path does not end the search, so a later set of the same name can still supply
        // one.
        if (!path.empty())
            return path;
    }
    return "";
}

std::vector<std::string> clsExtension::allFilePaths() const
{
    std::vector<std::string> paths;
    // Repeated paths are kept. files() returns a reference, so begin and end belong to the same
    // vector.
    for (const clsFracSet& set : FracSets)
        paths.insert(paths.end(), set.files().begin(), set.files().end());
    return paths;
}
