// Quintara: a desktop fractal explorer.
#include "app/AppLabels.h"
#include "app/DesktopProbe.h"
#include "app/Quintara.h"
#include "app/ScreenshotTour.h"
#include "app/Startup.h"
#include "app/SingleInstance.h"
#include "storage/FileAccess.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    setProgramFont();
    // The frame's close ends the program even while a help window is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    StartDesktopProbe();

    SingleInstance instance;
    StartupEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.instance = &instance;
    if (Main(environment) == StartupResult::Ended)
        return 0;
    QObject::connect(MainFrame(), &QObject::destroyed, &app, &QCoreApplication::quit);
    // The end of the desktop session closes the frame the ordinary way.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, MainFrame(), &QWidget::close);
    // Hidden: photographs the windows for the user guide, then ends.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--screenshots")) {
        const bool done = RunScreenshotTour(arguments[2]);
        // The frame has closed the ordinary way; here it goes, and with it the program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done && !MainFrame() ? 0 : 1;
    }
    return app.exec();
}
