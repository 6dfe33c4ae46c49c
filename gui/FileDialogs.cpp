// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FileDialogs.h"

#include "gui/ModalService.h"
#include "gui/OwnerForm.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString showFileDialog(bool save, const QString& filter, const QString& defaultExtension,
                       const QString& title)
{
    FileDialogRequest request;
    request.save = save;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.title = title;
    request.folder = QDir::currentPath();
    request.pathMustExist = true;
    request.fileMustExist = !save;
    request.confirmOverwrite = save;
    request.acceptReadOnly = false;
    // Modal to the main frame while it stands.
    const FileDialogAnswer answer = modal().fileDialog(OwnerForm.data(), request);
    if (!answer.error.isEmpty()) {
        msgBox(answer.error, MsgButtons::OK, MsgIcon::Critical);
        return QString();
    }
    if (answer.path.isEmpty())
        return QString();
    const QFileInfo chosen(answer.path);
    // The next dialog opens where the user last chose a file.
    QDir::setCurrent(chosen.absolutePath());
    return QDir::toNativeSeparators(chosen.absoluteFilePath());
}
}

QString ShowOpenDialog(const QString& filter, const QString& defaultExtension, const QString& title)
{
    return showFileDialog(false, filter, defaultExtension, title);
}

QString ShowSaveDialog(const QString& filter, const QString& defaultExtension, const QString& title)
{
    return showFileDialog(true, filter, defaultExtension, title);
}
