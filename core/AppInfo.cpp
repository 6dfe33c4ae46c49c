// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AppInfo.h"

#include <cstdio>

// Holds empty texts and version 0 until FillAppInfo has run.
AppInfoRecord AppInfo;

namespace {
std::string versionText(float version)
{
    char digits[32];
    // Two decimals are always written, so 2.0f gives "Version 2.00 " with a space at the end.
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(version));
    return std::string("Version ") + digits + " ";
}
}

void FillAppInfo()
{
    AppInfo.AppName = "Quintara";
    AppInfo.AppAuthor = "The Quintara Authors";
    AppInfo.AppWebSite = "";
    // The final space matters: creditLine puts "By " directly after it.
    AppInfo.AppNotice = "Copyright (C) 2026 ";
    AppInfo.AppVersion = 2.0f;
    // Derived from AppVersion, so it must follow that assignment.
    AppInfo.AppVersionText = versionText(AppInfo.AppVersion);
    AppInfo.AppDisclaimer =
        "The user takes full risk for the events that may occur when using this software. "
        "Any liability of the author and/or seller will be limited exclusively to the "
        "replacement of the product or the refund of the purchase price.";
    AppInfo.AppID = "41000QUINTARA";
}
