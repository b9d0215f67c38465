// Builds of the settings list page and the settings categories page for a schema of 600
// settings in 40 categories with 1,000 user profiles, each beside resolve_player_settings
// alone (which every build runs); and the user profile chooser's build beside
// refresh_players alone (which it runs). The counter "ratio" is the build's time over
// its baseline's; "writes" counts the files of the data folder that the steady builds
// replaced or created, and must stay 0. Read the "min" rows.

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/players/player_chooser_pages.h"
#include "brindle/pages/settings/settings_categories_page.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

constexpr int kBenchSettings = 600;
constexpr int kBenchCategories = 40;
constexpr int kBenchProfiles = 1000;

// Every file under the folder with its inode and change time: a rewrite through a
// temporary file changes the inode, an append the time.
std::map<std::string, std::pair<ino_t, long>> file_stamps(const std::filesystem::path& folder)
{
    std::map<std::string, std::pair<ino_t, long>> out;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        struct stat info {};
        if (entry.is_regular_file() && ::stat(entry.path().c_str(), &info) == 0)
            out[entry.path().string()] = {info.st_ino,
                                          info.st_mtim.tv_nsec + info.st_mtim.tv_sec * 1000000000L};
    }
    return out;
}

int changed_files(const std::map<std::string, std::pair<ino_t, long>>& before,
                  const std::map<std::string, std::pair<ino_t, long>>& after)
{
    int changed = 0;
    for (const auto& [path, stamp] : after) {
        const auto found = before.find(path);
        changed += found == before.end() || found->second != stamp ? 1 : 0;
    }
    return changed;
}

// One framework on a private data folder with the schema and the profiles, kept for
// the whole run (the schema is the process's).
struct SettingsBench {
    std::filesystem::path folder;
    BrindleHandle handle;

    SettingsBench()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("quarrytide-settings-bench-" + std::to_string(::getpid()));
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_create(&handle);
        brindle_start(&handle, config);
        BrindleContext& ctx = brindle_context(&handle);
        std::vector<UserProfile> profiles;
        for (int i = 0; i < kBenchProfiles; ++i)
            profiles.push_back({10000000 + i, "Bench profile " + std::to_string(i), -1, -1, -1});
        write_user_profiles(profiles);
        reload_user_profiles(ctx);
        std::vector<SettingSchemaEntry> schema;
        for (int i = 0; i < kBenchSettings; ++i) {
            const std::string category = "Bench " + std::to_string(i % kBenchCategories);
            schema.push_back(make_range_setting(
                i % 2, "bench.setting_" + std::to_string(i), "Setting " + std::to_string(i),
                "Help of " + std::to_string(i), 0.0f, 1.0f, 0.1f, 0.5f, {category}));
        }
        register_settings_schema(ctx, schema);
        ctx.refresh_players();
        resolve_player_settings(ctx, 0); // the first build's profiles and defaults
    }
    ~SettingsBench()
    {
        brindle_shutdown(&handle);
        brindle_destroy(brindle_context(&handle));
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    BrindleContext& ctx() { return brindle_context(&handle); }
    // The page pushed alone, and the context its build receives.
    PageContext push(std::uint32_t page)
    {
        clear_page_stack(ctx().pages);
        push_page_with_arg(ctx().pages, page, 0);
        const PageStackEntry& entry = ctx().pages.stack.back();
        PageContext context;
        context.ctx = &ctx();
        context.stack = &ctx().pages;
        context.width = 1280;
        context.height = 720;
        context.page_id = page;
        context.state = entry.state;
        return context;
    }
};

SettingsBench& bench()
{
    static SettingsBench instance;
    return instance;
}

// The page's build and its baseline, run one after the other in each iteration so that
// the machine's load falls on both alike; "ratio" is the build's time over the
// baseline's, "writes" the files the steady builds changed.
template <typename Baseline>
void run_beside(benchmark::State& state, std::uint32_t page, Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    const PageContext context = bench().push(page);
    const PageDesc* desc = bench().ctx().pages.stack.back().desc;
    desc->build(context); // the first build registers and fills what it needs
    const auto before = file_stamps(bench().folder);
    Clock::duration built{};
    Clock::duration alone{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const PageView view = desc->build(context);
        benchmark::DoNotOptimize(view.widget_count);
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        built += t1 - t0;
        alone += t2 - t1;
    }
    state.counters["ratio"] =
        static_cast<double>(built.count()) / static_cast<double>(std::max<long>(alone.count(), 1));
    state.counters["build_ns"] = static_cast<double>(built.count()) / static_cast<double>(state.iterations());
    state.counters["writes"] = changed_files(before, file_stamps(bench().folder));
}

void resolve_alone()
{
    PlayerSettingsView view = resolve_player_settings(bench().ctx(), 0);
    benchmark::DoNotOptimize(view.rows_by_category.size());
}

void refresh_alone()
{
    bench().ctx().refresh_players();
}

void BM_SettingsListPageBuild(benchmark::State& state)
{
    run_beside(state, bench().ctx().settings_list_page_for_category("Bench 7"), resolve_alone);
}

void BM_SettingsCategoriesPageBuild(benchmark::State& state)
{
    run_beside(state, kSettingsCategoriesPage, resolve_alone);
}

void BM_UserProfileChooserBuild(benchmark::State& state)
{
    run_beside(state, kUserProfileChooserPage, refresh_alone);
}

} // namespace

BENCHMARK(BM_SettingsListPageBuild)->Iterations(600)->Apply(qt_bench::repeated);
BENCHMARK(BM_SettingsCategoriesPageBuild)->Iterations(600)->Apply(qt_bench::repeated);
BENCHMARK(BM_UserProfileChooserBuild)->Iterations(100000)->Apply(qt_bench::repeated);

BENCHMARK_MAIN();
