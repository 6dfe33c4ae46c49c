// SPDX-License-Identifier: GPL-3.0-or-later
// How far a zoom film has come, counted as its frames are written from any
// thread, and shown on one line of the terminal only: a log keeps no counts.
#pragma once

#include <mutex>

class FrameProgress {
public:
    explicit FrameProgress(int total);
    // Ends the line of counts, if one was shown.
    ~FrameProgress();
    FrameProgress(const FrameProgress&) = delete;
    FrameProgress& operator=(const FrameProgress&) = delete;

    void frameDone();

private:
    std::mutex mutex; // guards done and the line
    const int total;
    const bool shown; // standard error is a terminal
    int done = 0;
};
