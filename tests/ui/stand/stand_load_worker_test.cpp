#include "ui/stand/stand_load_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct WorkerLog {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
};

std::function<bool()> logged_task(WorkerLog& log, int number, bool result)
{
    return [&log, number, result] {
        // Long enough that later posts queue up behind it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard<std::mutex> lock(log.mutex);
        log.order.push_back(number);
        log.threads.push_back(std::this_thread::get_id());
        return result;
    };
}

// Every load runs on the one kept thread, never the caller's, in the order posted, and each
// result comes back through its own future.
TEST(StandLoadWorker, RunsThePostsInOrderOnOneKeptThread)
{
    WorkerLog log;
    StandLoadWorker worker;
    std::future<bool> first = worker.post(logged_task(log, 1, true));
    std::future<bool> second = worker.post(logged_task(log, 2, false));
    EXPECT_TRUE(first.get());
    EXPECT_FALSE(second.get());
    // A post after the queue ran dry goes to the same thread.
    EXPECT_TRUE(worker.post(logged_task(log, 3, true)).get());
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(log.threads.size(), 3u);
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_EQ(log.threads[1], log.threads[0]);
    EXPECT_EQ(log.threads[2], log.threads[0]);
}

// Destruction runs what is still queued before it joins: no posted load is dropped.
TEST(StandLoadWorker, DestructionRunsWhatIsQueued)
{
    WorkerLog log;
    std::vector<std::future<bool>> results;
    {
        StandLoadWorker worker;
        for (int i = 0; i < 3; ++i)
            results.push_back(worker.post(logged_task(log, i, true)));
    }
    for (std::future<bool>& result : results) {
        ASSERT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_TRUE(result.get());
    }
    EXPECT_EQ(log.order, (std::vector<int>{0, 1, 2}));
}

} // namespace
