// SPDX-License-Identifier: GPL-3.0-or-later
// Quintara: a desktop fractal explorer.
#include "app/DesktopProbe.h"
#include "app/FileHandoff.h"
#include "app/FileOpener.h"
#include "app/Quintara.h"
#include "app/ScreenshotTour.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "core/CommandLine.h"
#include "core/CommandLineHelp.h"
#include "gui/AppLabels.h"
#include "storage/FileAccess.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
// Answers what needs no display: help, the version, refused arguments.
int answerText(const CommandLine& line)
{
    if (line.ask == CommandLine::Ask::Help)
        std::fputs(commandLineHelp().c_str(), stdout);
    else if (line.ask == CommandLine::Ask::Version)
        std::fputs(versionLine("quintara").c_str(), stdout);
    else
        std::fprintf(stderr, "quintara: %s\nTry 'quintara --help'.\n", line.refusal.c_str());
    return line.ask == CommandLine::Ask::Refused ? 2 : 0;
}

QStringList absolutePaths(const std::vector<std::string>& files)
{
    QStringList paths;
    for (const std::string& file : files)
        paths << QFileInfo(QFile::decodeName(file.c_str())).absoluteFilePath();
    return paths;
}

// A second start hands its files to the running one and ends; without files it ends quietly.
int handOver(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    const QString failure = FileHandoff::handOver(paths);
    if (failure.isEmpty())
        return 0;
    std::fprintf(stderr, "quintara: %s\n", qPrintable(failure));
    return 1;
}
}

int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    const CommandLine given = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (given.ask != CommandLine::Ask::Run)
        return answerText(given);
    SingleInstance instance;
    if (!instance.tryAcquire())
        return handOver(absolutePaths(given.files));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    setProgramFont();
    // The frame's close ends the program even while a help window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    startDesktopProbe();

    // Files handed over while the program starts wait until it has.
    FileOpener opener;
    opener.add(absolutePaths(given.files));
    FileHandoff handoff;
    const QString notListening =
        handoff.listen([&opener](const QStringList& paths) { opener.add(paths, true); });
    if (!notListening.isEmpty())
        qWarning("quintara: files from later starts cannot be opened here: %s", qPrintable(notListening));

    StartupEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.instance = &instance;
    if (Main(environment) == StartupResult::Ended)
        return 0;
    QObject::connect(quintaraMainFrame(), &QObject::destroyed, &app, &QCoreApplication::quit);
    // The end of the desktop session closes the frame the ordinary way.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, quintaraMainFrame(), &QWidget::close);
    // Hidden: photographs the windows for the user guide, then ends.
    if (!given.screenshotsFolder.empty()) {
        const bool done = screenshotTourSucceeded(QString::fromStdString(given.screenshotsFolder));
        // The frame has closed the ordinary way; here it goes, and with it the program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done && !quintaraMainFrame() ? 0 : 1;
    }
    opener.startOpening();
    return app.exec();
}
