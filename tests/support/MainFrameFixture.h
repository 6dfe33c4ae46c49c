// SPDX-License-Identifier: GPL-3.0-or-later
// A loaded main frame for one test, with scripted modal moments; closed (and
// with it every fractal window and the tool box) afterwards.
#pragma once

#include "support/ScriptedModalService.h"

#include "app/Quintara.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

class MainFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Quintara();
        frame->Load();
    }
    void TearDown() override
    {
        if (frame)
            frame->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedModalService dialogs;
    QPointer<Quintara> frame;
};
