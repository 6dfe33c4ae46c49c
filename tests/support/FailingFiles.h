// SPDX-License-Identifier: GPL-3.0-or-later
// Failing files for tests: a real limit on the size of the files this process
// writes, which the system enforces as it does a full disk, and the storage
// layer's own hooks that refuse reads or writes of chosen paths or make its
// read limit small.
#pragma once

#include "storage/FileAccess.h"

#include <csignal>
#include <sys/resource.h>

// Keeps files of this process below `bytes` for as long as it stands.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// Refuses every write to a file that will stand at a path the test names, for
// as long as it stands.
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(WriteFailureHook refuse) { setWriteFailureHook(std::move(refuse)); }
    ~ScopedWriteFailure() { setWriteFailureHook(nullptr); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

// Readers take at most `bytes` from a file for as long as it stands, so that
// tests check both sides of a small limit instead of the real 256 MB.
class ScopedReadLimit {
public:
    explicit ScopedReadLimit(int64_t bytes) { setReadLimit(bytes); }
    ~ScopedReadLimit() { setReadLimit(0); }
    ScopedReadLimit(const ScopedReadLimit&) = delete;
    ScopedReadLimit& operator=(const ScopedReadLimit&) = delete;
};

// Makes the named files unreadable, as permissions would for anyone but root.
class ScopedReadFailure {
public:
    explicit ScopedReadFailure(ReadFailureHook refuse) { setReadFailureHook(std::move(refuse)); }
    ~ScopedReadFailure() { setReadFailureHook(nullptr); }
    ScopedReadFailure(const ScopedReadFailure&) = delete;
    ScopedReadFailure& operator=(const ScopedReadFailure&) = delete;
};
