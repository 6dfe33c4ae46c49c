// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PropertyRegion.h"

#include "core/AppInfo.h"
#include "escape/PropertyFile.h"
#include "storage/FileHeader.h"
#include "storage/SettingsText.h"

#include <cstdio>

std::optional<PlaneRegion> loadPropertyRegion(const std::string& path)
{
    FillAppInfo();
    const StoredFileRead stored =
        readStoredFile(path, {AppInfo.AppName, ValidationText, FileIds::Property});
    if (!stored.check.passed()) {
        std::fprintf(stderr, "%s\n", stored.check.message.c_str());
        return std::nullopt;
    }
    // Unlike a window, the commands draw nothing from a file whose region is incomplete.
    WindowProperties props;
    if (readPropertyEdges(SettingsText(stored.plain), props) != PropertyRead::Complete) {
        std::fprintf(stderr, "quintara-tool: %s: Unable to read file successfully.\n", path.c_str());
        return std::nullopt;
    }
    return regionOf(props);
}
