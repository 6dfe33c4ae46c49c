// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PropertyRegion.h"

#include "core/AppInfo.h"
#include "escape/PropertyFile.h"
#include "storage/FileHeader.h"
#include "storage/SettingsText.h"

#include <cstdio>

bool loadPropertyRegion(const std::string& path, WindowProperties& props)
{
    FillAppInfo();
    const StoredFileRead stored =
        readStoredFile(path, {AppInfo.AppName, ValidationText, FileIds::Property});
    if (!stored.check.passed()) {
        std::fprintf(stderr, "%s\n", stored.check.message.c_str());
        return false;
    }
    // Unlike a window, the commands draw nothing from a file whose region is incomplete.
    if (readPropertyEdges(SettingsText(stored.plain), props) != PropertyRead::Complete) {
        std::fprintf(stderr, "quintara-tool: %s: Unable to read file successfully.\n", path.c_str());
        return false;
    }
    return true;
}
