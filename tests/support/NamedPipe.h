// SPDX-License-Identifier: GPL-3.0-or-later
// A named pipe (FIFO) for tests of readers that must not wait on one. A writer
// stands ready on another thread for as long as the pipe exists: a reader that
// wrongly opens the pipe gets at once the end of an empty file instead of
// hanging the test, and the test then fails on what the reader made of it.
#pragma once

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class NamedPipe {
public:
    explicit NamedPipe(std::string path) : pipePath(std::move(path))
    {
        made = mkfifo(pipePath.c_str(), 0600) == 0;
        if (made)
            writer = std::thread([this] {
                while (!stopping) {
                    // Waits until some reader opens the pipe, then closes it at once.
                    const int handle = open(pipePath.c_str(), O_WRONLY | O_CLOEXEC);
                    if (handle < 0)
                        return;
                    close(handle);
                }
            });
    }
    ~NamedPipe()
    {
        if (!made)
            return;
        stopping = true;
        // A reader of our own lets the writer's last wait end.
        const int handle = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        if (handle >= 0)
            close(handle);
        unlink(pipePath.c_str());
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool exists() const { return made; }
    const std::string& path() const { return pipePath; }

private:
    std::string pipePath;
    bool made = false;
    std::atomic<bool> stopping{false};
    std::thread writer;
};
