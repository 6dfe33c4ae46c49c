// Runs quintara-tool as a separate program and keeps what it said.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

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
