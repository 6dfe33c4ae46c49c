// SPDX-License-Identifier: GPL-3.0-or-later
// The application-information record: the product's name, version, author and
// identifier, filled once at start-up and read everywhere else.
#pragma once

#include <string>

struct AppInfoRecord {
    std::string AppName;
    std::string AppAuthor;
    std::string AppWebSite;
    std::string AppNotice;
    float AppVersion = 0.0f;
    std::string AppVersionText;
    std::string AppDisclaimer;
    std::string AppID;

    // The line under the version: notice, "By ", author, nothing between.
    std::string creditLine() const { return AppNotice + "By " + AppAuthor; }
};

extern AppInfoRecord AppInfo;

// Stores the built-in values. Stored files carry several of them in their
// header, so they never change once files have been written.
void FillAppInfo();
