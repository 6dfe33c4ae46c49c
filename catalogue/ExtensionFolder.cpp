#include "catalogue/ExtensionFolder.h"

#include <cctype>
#include <filesystem>

namespace {
bool hasExtensionSuffix(const std::string& name)
{
    static const char suffix[] = ".fex";
    const size_t length = sizeof suffix - 1;
    if (name.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - length + i])) != suffix[i])
            return false;
    return true;
}
}

std::vector<std::string> ExtensionFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kindError;
        if (hasExtensionSuffix(name) && entry->is_regular_file(kindError))
            names.push_back(name);
    }
    return names;
}
