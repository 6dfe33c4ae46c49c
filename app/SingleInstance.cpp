// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

QString SingleInstance::defaultLockPath()
{
    // Without a runtime folder the per-user cache folder serves, quietly.
    QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                         ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                         : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/quintara.lock");
}

SingleInstance::SingleInstance(const QString& lockPath)
    : lock(std::make_unique<QLockFile>(lockPath))
{
    // A running instance may hold its lock for days: only a dead owner makes it stale.
    lock->setStaleLockTime(0);
}

bool SingleInstance::tryAcquire()
{
    return lock->isLocked() || lock->tryLock(0);
}
