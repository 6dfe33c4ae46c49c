// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded extension file: its name, version, author and fractal sets.
#pragma once

#include "catalogue/clsFracSet.h"

#include <string>
#include <vector>

class clsExtension {
public:
    std::string Name;
    std::string Author;
    std::string Version;
    // The folder its frames-file paths start from; the program folder when "".
    std::string Folder;

    // Reads Set1, Set2, ... of "Fractal Sets" up to the first missing number,
    // and each set's entries.
    void LoadExtension(const ExtensionKeyReader& read);
    // Appends each set's name unless `cmb` already holds exactly that text.
    void ShowFracSets(std::vector<std::string>& cmb) const;
    // Appends the entries of every set named FracSetName.
    void ShowFracTypes(std::vector<std::string>& lst, const std::string& FracSetName) const;
    // The first non-empty path of FracName in a set named FracSetName, or "".
    std::string GetFilePath(const std::string& FracSetName, const std::string& FracName) const;

    int16_t FracSetCount() const { return static_cast<int16_t>(FracSets.size()); }
    // Every frames-file path of every set, in order, as written in the file.
    std::vector<std::string> allFilePaths() const;

private:
    std::vector<clsFracSet> FracSets;
};

// The extensions in load order; filled once at start-up.
extern std::vector<clsExtension> Extensions;
