// SPDX-License-Identifier: GPL-3.0-or-later
// The help engine: a small window of ours that shows the program's help file
// at its topics, and closes when the program ends.
#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;

constexpr int16_t HelpQuit = 2;    // close the help engine
constexpr int16_t HelpFinder = 11; // open the help file at its topics

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Shows the file's topics, or says that it cannot be found, naming the path.
    void openTopics(const QString& helpFile);
    QString shownText() const;

private:
    QTextBrowser* browser;
};

// The help file named at start-up.
void setHelpFile(const QString& path);

// Sends a command to the help engine; the result is not used.
void ShowHelp(int16_t command, int32_t data);

// The viewer while it is open, for tests.
HelpViewer* openHelpViewer();
