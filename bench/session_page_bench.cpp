// The session page's build in a lobby of 4 local players and 64 remote members, beside
// the bare player refresh it starts with, in the same run (goal: the whole build within
// 1.5x the refresh alone; the page adds text only).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/online/pages/session_page.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times the page build and the bare refresh one after the other in every iteration, so both sums
// gather under the same conditions, and then reports their averages and their ratio.
void BM_SessionPageBuild(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quarrytide-bench-lobby-" + std::to_string(::getpid()));
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = folder.string();
    brindle_start(&handle, config);
    BrindleContext& context = brindle_context(&handle);
    context.refresh_players();
    // Starts at 1 because the first player is already there: three calls bring the lobby to four.
    for (int i = 1; i < 4; ++i)
        context.add_local_player();
    SessionState& session = context.session;
    session.in_session = true;
    session.hosting = true;
    session.room_code = "AB12";
    session.member_id = "m0";
    session.endpoint = "192.168.0.2:35355";
    session.remote_players_reported = true;
    for (int i = 0; i < 64; ++i) {
        RoomMember member;
        // Numbering starts at m1 because m0 is this session's own member_id.
        member.member_id = "m" + std::to_string(i + 1);
        member.display_name = "Player " + std::to_string(i + 1);
        // Integer division puts four neighbours on one label: members 0 to 3 get pc0 and member 63
        // gets pc15, so 16 labels in all.
        member.client_label = "pc" + std::to_string(i / 4);
        session.remote_players.push_back(member);
    }
    PageContext page;
    // The page only borrows the context, so the handle must stay up until the last build.
    page.ctx = &context;
    page.stack = &context.pages;
    double build = 0;
    double refresh = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(build_session_page(page).widget_count);
        build += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        context.refresh_players();
        refresh += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_us"] = benchmark::Counter(build * 1e6 / n);
    state.counters["refresh_us"] = benchmark::Counter(refresh * 1e6 / n);
    // Taken from the two sums, as the iteration count cancels out: 0.003 s of builds over 0.002 s
    // of refreshes gives 1.5.
    state.counters["ratio"] = benchmark::Counter(build / refresh);
    // Shut down before the folder goes, since the handle was started with it as its data_dir.
    brindle_shutdown(&handle);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SessionPageBuild)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
