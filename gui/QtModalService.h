// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own modal service: real Qt message boxes and dialogs.
#pragma once

#include "gui/ModalService.h"

class QtModalService : public ModalService {
public:
    int message(QWidget* parent, const MessageRequest& request) override;
    FileDialogAnswer fileDialog(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    void runModal(QDialog& form) override;
    void beep() override;
};

// Why a path chosen in a file dialog breaks the request's options (a missing
// folder or file, a read-only file), or "" when it does not.
QString fileChoiceRefusal(const FileDialogRequest& request, const QString& path);
