// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in catalogue: four sets of ready-made fractals, in the order the
// Choose Fractal dialog shows them.
#pragma once

#include <string>
#include <vector>

struct CatalogueEntry {
    const char* setName;
    const char* name;
    const char* source; // "\frames\..." relative to the program folder, or a marker
};

const std::vector<CatalogueEntry>& builtInCatalogue();
const std::vector<std::string>& builtInSetNames();

// The built-in entries of one set, in table order.
std::vector<std::string> builtInEntries(const std::string& setName);

// The source of a built-in entry by its name, whatever its set: a frames-file path
// joined to `programFolder`, or a marker as it stands. "" when no entry has that name.
std::string builtInSource(const std::string& entryName, const std::string& programFolder);

// Names that open escape-time windows; every other name opens an iterated window.
bool isEscapeTimeName(const std::string& name);
