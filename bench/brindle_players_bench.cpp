// Player button queries in steady state: four local players sharing one user profile
// with different binds (each query runs the player refresh), beside a single player
// with a profile of its own. Also counts heap allocations and user-profile writes per
// query; both must stay 0.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

// Measures brindle_player_button_down in steady state for four local players and for one. Setup
// starts a framework in its own data folder and gives each added player a binds profile from
// make_binds. run_queries then takes the user profile file's inode and the allocation count, runs
// the queries and turns the differences into counters. Setup has to come first, so that the
// allocations and writes of adding players stay out of the figures.
BindsProfile make_binds(std::int32_t id, const std::string& name)
{
    BindsProfile profile;
    profile.id = id;
    profile.name = name;
    return profile;
}

double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Gives 0 when stat fails, so a file created between two calls shows as a change. A rewrite in
// place keeps the inode and doesn't show.
ino_t inode_of(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A framework with players on a private data folder.
struct Setup {
    std::filesystem::path folder;
    BrindleHandle handle;

    explicit Setup(int players)
    {
        folder = std::filesystem::temp_directory_path() / ("quarrytide-bench-" + std::to_string(::getpid()));
        BrindleStartConfig config;
        config.data_dir = (folder / std::to_string(players)).string();
        brindle_create(&handle);
        brindle_start(&handle, config);
        BrindleContext& context = brindle_context(&handle);
        context.refresh_players();
        for (int i = 1; i < players; ++i) {
            context.add_local_player();
            // Ids count up from the first profile's, and each added player binds four codes of its
            // own to action 0: player 2 gets 20 to 23.
            BindsProfile binds =
                make_binds(context.settings.binds_profiles[0].id + i, "binds " + std::to_string(i));
            for (int code = 0; code < 4; ++code)
                binds.add_button_bind({code + 10 * i, 0});
            context.settings.binds_profiles.push_back(binds);
            brindle_set_player_binds_profile(&handle, i, binds.id);
        }
    }
    ~Setup()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

void run_queries(benchmark::State& state, int players)
{
    Setup setup(players);
    const std::filesystem::path users = data_path(kUserProfilesFile);
    const ino_t before = inode_of(users);
    long queries = 0;
    const long allocations_before = qt_bench::allocation_count();
    for (auto _ : state) {
        for (int i = 0; i < players; ++i)
            benchmark::DoNotOptimize(brindle_player_button_down(&setup.handle, i, 0));
        queries += players;
    }
    state.counters["queries_per_s"] =
        benchmark::Counter(static_cast<double>(queries), benchmark::Counter::kIsRate);
    state.counters["allocs_per_query"] =
        static_cast<double>(qt_bench::allocation_count() - allocations_before) /
        static_cast<double>(std::max(queries, 1L));
    // A flag and not a count of the writes.
    state.counters["profile_writes"] = inode_of(users) == before ? 0.0 : 1.0;
}

// One iteration is four queries here and one in bm_button_down_one_player, so compare
// queries_per_s rather than the iteration times.
void bm_button_down_shared_profile(benchmark::State& state)
{
    run_queries(state, 4);
}

void bm_button_down_one_player(benchmark::State& state)
{
    run_queries(state, 1);
}

} // namespace

BENCHMARK(bm_button_down_shared_profile)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(bm_button_down_one_player)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK_MAIN();
