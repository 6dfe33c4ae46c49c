// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkerPool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(WorkerPool, RunsEveryTaskExactlyOnceForAnyCount)
{
    for (int helpers : {0, 1, 3}) {
        WorkerPool pool(helpers);
        EXPECT_EQ(pool.size(), helpers + 1);
        for (int count : {0, 1, 2, 5, 1000}) {
            std::vector<std::atomic<int>> runs(count);
            pool.forEach(count, [&](int i) { ++runs[i]; });
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << i << " of " << count << ", helpers " << helpers;
        }
    }
}

TEST(WorkerPool, CallersFromSeveralThreadsEachGetTheirWholeJobDone)
{
    WorkerPool pool(2);
    std::atomic<long> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int job = 0; job < 50; ++job)
                pool.forEach(100, [&](int i) { total += i; });
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(total.load(), 4L * 50 * (99 * 100 / 2));
}

TEST(WorkerPool, StartedJobsRunMeanwhileAndWaitFinishesThemWithOrWithoutHelpers)
{
    for (int helpers : {0, 1, 2}) {
        WorkerPool pool(helpers);
        std::vector<std::atomic<int>> first(64), second(64);
        auto a = pool.start(64, [&](int i) { ++first[i]; });
        auto b = pool.start(64, [&](int i) { ++second[i]; });
        // A job run to its end while others are still queued behind it.
        pool.forEach(10, [](int) {});
        b->wait();
        a->wait();
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(first[i].load(), 1) << i << ", helpers " << helpers;
            ASSERT_EQ(second[i].load(), 1) << i << ", helpers " << helpers;
        }
        a->wait(); // waiting again finds it done
    }
}

TEST(WorkerPool, SharedPoolIsSizedToTheMachine)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(WorkerPool::shared().size(), cores);
}
