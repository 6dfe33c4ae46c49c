// SPDX-License-Identifier: GPL-3.0-or-later
// Tells whether another copy of the program already runs for this user, by a
// lock file in the user's runtime folder; a lock left by a crash is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // The lock file of the current user.
    static QString defaultLockPath();

    explicit SingleInstance(const QString& lockPath = defaultLockPath());
    // True when this process is now the only running instance.
    bool tryAcquire();

private:
    std::unique_ptr<QLockFile> lock;
};
