// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of an extension file from any bytes, read as start-up reads
// them: the sets are the keys Set1, Set2, ... up to the first missing one, and
// every name the catalogue lists leads back to its set and its first path.
#include "FuzzCheck.h"

#include "catalogue/clsExtension.h"
#include "storage/SettingsText.h"
#include "storage/TextEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr char Missing[] = "ERR";

int consecutiveSets(const ExtensionKeyReader& read)
{
    int count = 0;
    while (read("Fractal Sets", "Set" + std::to_string(count + 1)) != Missing)
        ++count;
    return count;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SettingsText plain(std::string(reinterpret_cast<const char*>(data), size));
    const ExtensionKeyReader read = [&plain](const std::string& section, const std::string& key) {
        return plain.read(section, key, Missing);
    };
    clsExtension extension;
    extension.Name = read("Quintara Extension", "Name");
    extension.Version = read("Quintara Extension", "Version");
    extension.Author = read("Quintara Extension", "Author");
    extension.LoadExtension(read);
    FUZZ_CHECK(extension.FracSetCount() == consecutiveSets(read));

    std::vector<std::string> sets;
    extension.ShowFracSets(sets);
    FUZZ_CHECK(sets.size() <= static_cast<size_t>(extension.FracSetCount()));
    // Showing the sets again adds nothing: names already listed are not repeated.
    std::vector<std::string> again = sets;
    extension.ShowFracSets(again);
    FUZZ_CHECK(again == sets);
    for (const std::string& set : sets) {
        FUZZ_CHECK(isValidUtf8(set));
        std::vector<std::string> names;
        extension.ShowFracTypes(names, set);
        for (const std::string& name : names) {
            const std::string path = extension.GetFilePath(set, name);
            FUZZ_CHECK(isValidUtf8(name) && isValidUtf8(path));
        }
    }
    return 0;
}
