// SPDX-License-Identifier: GPL-3.0-or-later
// Installing an extension file opened from outside the program: it and the
// frames files it names are copied into the user's extension folder, where
// the next start finds them.
#pragma once

#include <string>
#include <vector>

struct FileCopy {
    std::string from;
    std::string to;
};

struct ExtensionInstallPlan {
    std::string problem;         // what the user is told when it cannot be installed
    std::vector<FileCopy> copies; // the extension file first
    bool replaces = false;       // some of them are in the folder already
};

// Checks the extension file and the files it names. The names must stay
// inside the extension's folder: one that climbs out of it, or starts at a
// root, would have the copy write elsewhere.
ExtensionInstallPlan planExtensionInstall(const std::string& extensionPath, const std::string& userFolder);

// Copies the files, each replacing its earlier copy only when complete.
// Empty when done, else what went wrong.
std::string installExtension(const ExtensionInstallPlan& plan);
