// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ModalService.h"

#include "core/AppInfo.h"
#include "gui/QtModalService.h"

namespace {
ModalService* replacement = nullptr;
}

ModalService& modal()
{
    if (replacement)
        return *replacement;
    static QtModalService real;
    return real;
}

void setModalService(ModalService* service)
{
    replacement = service;
}

int msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, QWidget* parent)
{
    MessageRequest request;
    request.text = text;
    request.title = QString::fromStdString(AppInfo.AppName);
    request.buttons = buttons;
    request.icon = icon;
    return modal().message(parent, request);
}
