// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary folder of stored frames files, for tests that run the tool on them.
#pragma once

#include "core/AppInfo.h"
#include "storage/ByteSubstitution.h"
#include "storage/FileHeader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

// Three half-size copies of the unit square: the top-right quarter stays empty.
inline const char SierpinskiFrames[] =
    "[Frames]\r\nName=Sierpinski\r\n"
    "[Frame1]\r\nColor=255\r\nVertex=0,0\r\nVector1=0.5,0\r\nVector2=0,0.5\r\n"
    "[Frame2]\r\nColor=65280\r\nVertex=0.5,0\r\nVector1=0.5,0\r\nVector2=0,0.5\r\n"
    "[Frame3]\r\nColor=16711680\r\nVertex=0,0.5\r\nVector1=0.5,0\r\nVector2=0,0.5\r\n";

class StoredFramesFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // A stored frames file holding the header and `data`.
    QString stored(const char* name, const std::string& data) const
    {
        const HeaderKind frames{"Quintara", ValidationText, FileIds::Frames};
        const std::string bytes = scrambleBytes(headerSectionText(frames) + data);
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }

    QTemporaryDir folder;
};
