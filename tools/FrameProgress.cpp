// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FrameProgress.h"

#include <cstdio>
#include <unistd.h>

FrameProgress::FrameProgress(int total) : total(total), shown(isatty(STDERR_FILENO)) {}

FrameProgress::~FrameProgress()
{
    if (shown && done > 0)
        std::fputc('\n', stderr);
}

void FrameProgress::frameDone()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++done;
    if (shown)
        std::fprintf(stderr, "\rquintara-tool zoom: %d of %d frames", done, total);
}
