// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing keys of settings-style files on disk. No operation
// raises an error: a missing or unreadable file reads as one without sections,
// and a failed write is silent.
#pragma once

#include "storage/SettingsText.h"

#include <string>

// The value of key in [section] of file, or defaultValue when the file, the
// section or the key is missing. At most SettingsValueLimit bytes, cut on a
// whole UTF-8 character.
std::string ReadSettingsKey(const std::string& section, const std::string& key,
                            const std::string& defaultValue, const std::string& file);

// Writes key=value into [section] of file, creating the file and the section
// as needed. Each write replaces the file whole, so it is always consistent on disk.
void WriteSettingsKey(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& file);

// Makes sure the bytes of a settings file have reached the disk. The program's
// FlushSettingsFile lets events run first.
void syncSettingsFile(const std::string& file);
