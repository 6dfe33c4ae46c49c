// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a window's picture on the screen without the event loop. A file
// transfer lets no events run, yet its progress window must be seen: the
// window system shows the window only after the program has answered its
// expose event, so this waits for the window to be mapped and draws it
// straight onto the screen. Where the platform offers no such way (no X
// display) it does nothing and the window's own repaints are all there is.
#pragma once

#include <QRect>
#include <memory>

class QWidget;

class DirectWindowPainter {
public:
    explicit DirectWindowPainter(QWidget* window);
    ~DirectWindowPainter();
    DirectWindowPainter(const DirectWindowPainter&) = delete;
    DirectWindowPainter& operator=(const DirectWindowPainter&) = delete;

    // Waits at most `seconds` of the application clock for the window to be on
    // the screen; true when it is there in time. Nothing but the wait happens
    // meanwhile.
    bool shownWithin(double seconds);
    // Draws `part` of the window (in its own coordinates) onto the screen.
    void paint(const QRect& part);

private:
    struct Connection;
    QWidget* window;
    std::unique_ptr<Connection> x11;
};
