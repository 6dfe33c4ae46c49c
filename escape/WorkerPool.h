// A small set of threads, one per core beside the caller's, shared by every
// escape-time window and the render command. The threads sleep while nothing
// draws; a job spreads numbered tasks over them and the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // The process's pool, sized to the machine, started on first use.
    static WorkerPool& shared();

    // `helpers` threads besides the caller's.
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that work on a job, the caller's included.
    int size() const { return static_cast<int>(helpers.size()) + 1; }

    // task(i) for every i from 0 to count - 1, in any order and on any of the
    // threads; returns when all have run. One job at a time: a second caller waits.
    void forEach(int count, const std::function<void(int)>& task);

private:
    void helperLoop();
    void runTasks();

    std::vector<std::thread> helpers;
    std::mutex jobMutex; // held by the caller of a job from start to end
    std::mutex mutex;    // guards the fields below
    std::condition_variable wake;
    std::condition_variable finished;
    const std::function<void(int)>* task = nullptr;
    int taskCount = 0;
    std::atomic<int> nextTask{0};
    int helpersBusy = 0;
    uint64_t generation = 0;
    bool stopping = false;
};
