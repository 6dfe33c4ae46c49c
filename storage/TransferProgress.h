// SPDX-License-Identifier: GPL-3.0-or-later
// What a file transfer reports while it copies: the total once, the count at
// every multiple of ProgressStep bytes, the total again at the end, then the end.
#pragma once

#include <cstdint>

constexpr int64_t ProgressStep = 128; // bytes between two reports

class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void begin(int64_t total) = 0;
    virtual void show(int64_t count) = 0;
    virtual void end() = 0;
};

// For transfers that show nothing.
class NoTransferProgress final : public TransferProgress {
public:
    void begin(int64_t) override {}
    void show(int64_t) override {}
    void end() override {}
};
