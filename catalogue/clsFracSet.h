// SPDX-License-Identifier: GPL-3.0-or-later
// One fractal set of an extension: display names and their frames files.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads a key of a section of the extension's plain copy; "ERR" when missing.
using ExtensionKeyReader = std::function<std::string(const std::string& section, const std::string& key)>;

class clsFracSet {
public:
    std::string Name;

    // Reads File1, File1Name, File2, ... from the section named Name, up to the
    // first missing File key; a missing name key lists the entry as "ERR".
    void LoadFracSet(const ExtensionKeyReader& read);
    // Appends every display name, in order.
    void ShowFracTypes(std::vector<std::string>& lst) const;
    // The path of the first entry named FracName, or "".
    std::string GetFilePath(const std::string& FracName) const;

    const std::vector<std::string>& files() const { return FilePaths; }
    int16_t FracCount() const { return static_cast<int16_t>(FracNames.size()); }

private:
    std::vector<std::string> FracNames;
    std::vector<std::string> FilePaths;
};
