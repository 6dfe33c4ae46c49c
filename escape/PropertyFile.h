// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of a window property file (.FPR): the four edges of a region in
// the [Window Property] section that follows the header section. Formatting
// and reading only; the window does the file work.
#pragma once

#include "escape/WindowProperties.h"

#include <string>
#include <vector>

class SettingsText;

constexpr char PropertySection[] = "Window Property";

// The plain copies that a save assembles and a load reads, in the temporary folder
// (the program folder unless this user cannot write it).
constexpr char PropertySaveTempName[] = "\\SAVFRAME.TMP";
constexpr char PropertyLoadTempName[] = "\\QUINTARA.TMP";

struct PropertyKey {
    const char* key;
    std::string value;
};

// The data keys in the order they are written -- Left, Right, Top, Bottom --
// each in the text form of its edge. The fractal type is not stored.
std::vector<PropertyKey> propertyFileKeys(const WindowProperties& props);

enum class PropertyRead {
    Complete,   // all four edges read
    MissingKey, // a key missing (or reading ERR): the edges before it were stored
    OutOfRange, // a value beyond a 32-bit float: nothing was stored
};

// Reads Left, Right, Top and Bottom, in this order, from the [Window Property]
// section of a plain file into `props`, each edge stored as soon as it is read
// by the leading-number rule. A missing key ends the reading and keeps the
// edges before it; a value beyond the range of a 32-bit float would make an
// infinite region, so it leaves `props` as it was. The type is never changed.
PropertyRead readPropertyEdges(const SettingsText& plain, WindowProperties& props);
