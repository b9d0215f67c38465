#include "cook/driver/cook_thread_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.h"

namespace {

TEST(CookCpuMax, QuotaOverPeriodRoundedUp)
{
    struct Case {
        const char* text;
        unsigned cores;
    };
    const Case cases[] = {
        {"max 100000\n", 0},
        {"100000 100000\n", 1},
        {"150000 100000\n", 2},
        {"50000 100000\n", 1},
        {"400000 100000", 4},
        {"1 100000\n", 1},
        {"800000 200000\n", 4},
        {"", 0},
        {"\n", 0},
        {"max\n", 0},
        {"100000\n", 0},
        {"0 100000\n", 0},
        {"100000 0\n", 0},
        {"-100000 100000\n", 0},
        {"1e5 100000\n", 0},
        {"100000  100000\n", 0},
        {"100000 100000 5\n", 0},
        {"abc def\n", 0},
        {"18446744073709551615 1\n", 65536},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cook_cpu_max_cores(c.text), c.cores) << '"' << c.text << '"';
    }
}

// A made-up cgroup tree: the least limit on the way from the process's group to the root
// holds, a group without a cpu.max file or with "max" sets none, and a path that would
// leave the tree is not followed.
TEST(CookCgroupCores, LeastLimitFromTheGroupUp)
{
    qt_test::TempDir root;
    auto limit = [&](const std::string& group, const std::string& text) {
        qt_test::write_file(root / (group + "cpu.max"), text);
    };
    limit("a/", "300000 100000\n");
    limit("a/b/", "max 100000\n");
    limit("a/b/c/", "600000 100000\n");
    limit("d/", "250000 100000\n");
    limit("d/e/", "100000 100000\n");
    std::filesystem::create_directories(root / "f");
    struct Case {
        const char* membership;
        unsigned cores;
    };
    const Case cases[] = {
        {"0::/a/b/c\n", 3},
        {"0::/a/b\n", 3},
        {"0::/a\n", 3},
        {"0::/d/e\n", 1},
        {"0::/d\n", 3},
        {"0::/f\n", 0},
        {"0::/\n", 0},
        {"0::/missing/group\n", 0},
        {"12:cpu,cpuacct:/d/e\n1:name=systemd:/\n0::/a/b/c\n", 3},
        {"4:memory:/a\n", 0},
        {"", 0},
        {"0::/a/../d/e\n", 0},
        {"0::a/b\n", 0},
        {"0::/a//b/c\n", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cook_cgroup_cores(root.path(), c.membership), c.cores) << c.membership;
    }
}

// A thread narrowed to one core, then to two, counts those: sched_getaffinity reads the
// calling thread's mask, as a process started under `taskset -c 0` has it.
TEST(CookAvailableCores, TheAffinityMaskNotTheMachine)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpus.push_back(cpu);
        }
    }
    ASSERT_FALSE(cpus.empty());
    const unsigned whole = cook_available_cores();
    EXPECT_GE(whole, 1u);
    EXPECT_LE(whole, cpus.size());
    for (std::size_t given : {std::size_t{1}, std::size_t{2}}) {
        if (given > cpus.size()) {
            continue;
        }
        unsigned counted = 0;
        bool narrowed = false;
        std::thread worker([&] {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t i = 0; i < given; ++i) {
                CPU_SET(cpus[i], &set);
            }
            narrowed = ::sched_setaffinity(0, sizeof set, &set) == 0;
            counted = cook_available_cores();
        });
        worker.join();
        ASSERT_TRUE(narrowed);
        // A cgroup quota below the mask counts less; never more than the mask.
        EXPECT_EQ(counted, std::min<unsigned>(static_cast<unsigned>(given), whole))
            << given << " cores given";
        EXPECT_EQ(cook_thread_count(0, counted), static_cast<int>(counted));
    }
}

} // namespace
