// Start-up: refuses a second instance and the root folder, fills AppInfo, shows
// the splash, prepares the shared values and shows the main frame.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class Quintara;
class SingleInstance;

struct StartupEnvironment {
    QString programFolder;        // the folder of the executable
    SingleInstance* instance = nullptr;
    // Called after each numbered step, so tests can watch the order.
    std::function<void(int step)> afterStep;
};

enum class StartupResult { Running, Ended };

// Runs every start-up step. Running means the main frame is shown and the
// message loop should run until it closes.
StartupResult Main(const StartupEnvironment& environment);

constexpr double SplashHoldSeconds = 1.2;
