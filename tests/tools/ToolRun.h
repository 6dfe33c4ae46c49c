// SPDX-License-Identifier: GPL-3.0-or-later
// Runs quintara-tool as a separate program and keeps what it said.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct ToolRun {
    int status = -1; // the exit status; -1 when it crashed or did not end
    QString out;
    QString err;
};

inline ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUINTARA_TOOL_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A render refused for its arguments: status 2, a line that names the argument
// and what it accepts, then the usage line.
inline void expectRefusedArguments(const ToolRun& run, const QString& says)
{
    EXPECT_EQ(run.status, 2);
    const QStringList lines = run.err.split('\n');
    ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
    EXPECT_EQ(lines[0], "quintara-tool render: " + says);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("usage: quintara-tool render ")));
}
