/*
 * Checks how the cook driver spreads its work: parallel_for, the choice of a thread count, and the
 * path of a pack file. parallel_for gets its threads from a start function passed in, so the test
 * can count the tries and make them fail from a chosen one on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "cook/driver/cook_thread_count.h"
#include "cook/driver/parallel_for.h"
#include "packs/pack_file_path.h"

namespace {

TEST(ParallelFor, EveryItemOnceOnAtMostTheThreadsAsked)
{
    struct Case {
        int count;
        int threads;
        int fail_from; // starts from this one on throw (from 1); 0: none
        int starts;    // tries expected
        int ran;       // threads that ran the loop
        bool failed;
    };
    // The caller is one of the threads, so 3 items on 8 threads need 2 starts and 100 items on 4
    // need 3. After a failed start no further one is tried: with the second failing there are 2
    // tries, and the caller and one worker run all 100 items.
    const Case cases[] = {
        {0, 8, 0, 0, 1, false},   {1, 8, 0, 0, 1, false},  {5, 1, 0, 0, 1, false},  {3, 8, 0, 2, 3, false},
        {100, 4, 0, 3, 4, false}, {100, 4, 2, 2, 2, true}, {100, 4, 1, 1, 1, true}, {-3, 4, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.count << " items on " << c.threads << " threads, fail from " << c.fail_from);
        // A negative count is raised to 0 first, since it would turn into a huge size.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(std::max(c.count, 0)));
        std::mutex lock;
        std::vector<int> order;
        int starts = 0;
        const WorkerStart start = [&](std::function<void()> loop) {
            // Counted before the throw, so that failed tries are included.
            if (++starts >= c.fail_from && c.fail_from != 0) {
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(loop));
        };
        std::string start_error;
        const int ran = parallel_for(
            c.count, c.threads,
            [&](int k) {
                ++runs[static_cast<std::size_t>(k)];
                std::lock_guard<std::mutex> hold(lock);
                order.push_back(k);
            },
            start, start_error);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(start_error.empty(), !c.failed) << start_error;
        for (const std::atomic<int>& n : runs) {
            EXPECT_EQ(n.load(), 1);
        }
        if (c.ran == 1) {
            // One thread takes the items in increasing order.
            std::vector<int> increasing(order.size());
            for (std::size_t k = 0; k < increasing.size(); ++k) {
                increasing[k] = static_cast<int>(k);
            }
            EXPECT_EQ(order, increasing);
        }
    }
}

TEST(CookThreadCount, AskedOrTheMachinesClamped)
{
    struct Case {
        int requested;
        unsigned hardware;
        int threads;
    };
    // Zero or less takes the hardware count, held between 1 and 16: 0 gives 1 and 24 gives 16. A
    // positive request is taken as it is, even 40 on a machine of 2.
    const Case cases[] = {{0, 0, 1},  {0, 1, 1},  {0, 4, 4}, {0, 16, 16}, {0, 24, 16},
                          {-1, 8, 8}, {3, 64, 3}, {1, 0, 1}, {40, 2, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(cook_thread_count(c.requested, c.hardware), c.threads) << c.requested << " " << c.hardware;
    }
}

// The folder is not inspected: always one "/" between it and the name.
TEST(PackFilePath, FolderSlashNamePack)
{
    EXPECT_EQ(pack_file_path("packs", "battle"), "packs/battle.pack");
    EXPECT_EQ(pack_file_path("", "core"), "/core.pack");
    EXPECT_EQ(pack_file_path("packs/", "stage_0"), "packs//stage_0.pack");
}

} // namespace
