// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ExtensionInstall.h"

#include "catalogue/clsExtension.h"
#include "core/AppInfo.h"
#include "core/ProgramFolder.h"
#include "storage/FileAccess.h"
#include "storage/FileHeader.h"
#include "storage/SettingsText.h"

#include <filesystem>

namespace {
// True for a name relative to the extension's folder that stays inside it.
bool staysInside(const std::string& backslashName)
{
    if (backslashName.empty() || backslashName.find(':') != std::string::npos)
        return false;
    if (backslashName[0] == '\\' || backslashName[0] == '/')
        return false;
    size_t start = 0;
    while (start <= backslashName.size()) {
        size_t end = backslashName.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = backslashName.size();
        const std::string part = backslashName.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

std::string nameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}
}

ExtensionInstallPlan planExtensionInstall(const std::string& extensionPath, const std::string& userFolder)
{
    ExtensionInstallPlan plan;
    if (userFolder.empty()) {
        plan.problem = "There is no extension folder to copy " + nameOf(extensionPath) +
                       " into: neither XDG_DATA_HOME nor HOME names a folder.";
        return plan;
    }
    const StoredFileRead read =
        readStoredFile(extensionPath, {AppInfo.AppName, ValidationText, FileIds::Extension});
    if (!read.check.passed()) {
        plan.problem = read.check.message;
        return plan;
    }
    const SettingsText plain(read.plain);
    clsExtension extension;
    extension.LoadExtension([&plain](const std::string& section, const std::string& key) {
        return plain.read(section, key, "ERR");
    });
    plan.copies.push_back({extensionPath, userFolder + "/" + nameOf(extensionPath)});
    const std::string from = folderOf(extensionPath);
    for (const std::string& name : extension.allFilePaths()) {
        if (!staysInside(name)) {
            plan.problem = nameOf(extensionPath) + " names the frames file " + name +
                           ", which is not inside its own folder; it is not copied.";
            return plan;
        }
        const FileCopy copy{joinBackslashPath(from, name), joinBackslashPath(userFolder, name)};
        if (!fileExists(copy.from)) {
            plan.problem = nameOf(extensionPath) + " names the frames file " + copy.from +
                           ", which cannot be found.";
            return plan;
        }
        plan.copies.push_back(copy);
    }
    for (const FileCopy& copy : plan.copies)
        plan.replaces = plan.replaces || fileExists(copy.to);
    return plan;
}

std::string installExtension(const ExtensionInstallPlan& plan)
{
    for (const FileCopy& copy : plan.copies) {
        const FileRead read = readFile(copy.from);
        if (!read.ok())
            return "Unable to read " + copy.from + ": " + describeFileProblem(read.problem);
        std::error_code ignored;
        std::filesystem::create_directories(folderOf(copy.to), ignored);
        const FileProblem written = replaceFileBytes(copy.to, read.bytes);
        if (written.any())
            return "Unable to write " + copy.to + ": " + describeFileProblem(written);
    }
    return "";
}
