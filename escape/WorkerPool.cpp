/*
 * Runs numbered tasks on the calling thread and a set of sleeping helpers. forEach publishes a job
 * under the mutex and wakes the helpers, which draw indices from the same atomic counter as the
 * caller until it passes the count. The caller leaves once the last helper has reported back, so a
 * job may refer to the caller's locals.
 */
#include "escape/WorkerPool.h"

#include <algorithm>

WorkerPool& WorkerPool::shared()
{
    // hardware_concurrency may return 0; without the max, the unsigned subtraction would wrap. One
    // core gives no helpers, and forEach then runs every task itself.
    static WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()) - 1);
    return pool;
}

WorkerPool::WorkerPool(int helperCount)
{
    for (int i = 0; i < helperCount; ++i)
        helpers.emplace_back([this] { helperLoop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

void WorkerPool::forEach(int count, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    if (helpers.empty() || count == 1) {
        for (int i = 0; i < count; ++i)
            job(i);
        return;
    }
    std::lock_guard<std::mutex> oneJob(jobMutex);
    {
        std::lock_guard<std::mutex> lock(mutex);
        task = &job;
        taskCount = count;
        nextTask = 0;
        helpersBusy = static_cast<int>(helpers.size());
        // A new number tells a helper this job from the one it has seen, so it joins each job once
        // and ignores spurious wake-ups.
        ++generation;
    }
    wake.notify_all();
    runTasks();
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return helpersBusy == 0; });
    task = nullptr;
}

void WorkerPool::runTasks()
{
    for (int i = nextTask++; i < taskCount; i = nextTask++)
        (*task)(i);
}

void WorkerPool::helperLoop()
{
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || generation != seen; });
        if (stopping)
            return;
        seen = generation;
        lock.unlock();
        runTasks();
        lock.lock();
        if (--helpersBusy == 0)
            finished.notify_one();
    }
}
