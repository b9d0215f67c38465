// The Browse Servers build over 2,000 rooms with a three-letter search beside
// filter_rooms alone over the same rooms (goal: within 1.5x the filter), and the Players
// build with 32 local and 64 remote players beside sorted_remote_players alone (goal:
// within 3x), each pair in the same run. The counter "ratio" is the build's time over
// its baseline's. Read the "min" rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_repeat.h"
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/online/pages/browse_servers_page.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/players_page.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// One started framework on a private data folder, removed at the end.
struct OnlineBench {
    std::filesystem::path folder;
    BrindleHandle handle;

    explicit OnlineBench(const char* name)
    {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("quarrytide-bench-") + name + "-" + std::to_string(::getpid()));
        brindle_create(&handle);
        BrindleStartConfig config;
        config.data_dir = folder.string();
        brindle_start(&handle, config);
    }
    ~OnlineBench()
    {
        brindle_shutdown(&handle);
        std::filesystem::remove_all(folder);
    }
    BrindleContext& context() { return brindle_context(&handle); }
};

void report(benchmark::State& state, double build, double baseline)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["build_us"] = benchmark::Counter(build * 1e6 / n);
    state.counters["baseline_us"] = benchmark::Counter(baseline * 1e6 / n);
    state.counters["ratio"] = benchmark::Counter(build / baseline);
}

void BM_BrowseServersBuild(benchmark::State& state)
{
    OnlineBench bench("browse");
    BrindleContext& context = bench.context();
    SessionState& session = context.session;
    // The list stays as it is: no refresh falls due while the benchmark runs.
    session.room_list_due = 1e18;
    for (int i = 0; i < 2000; ++i) {
        RoomInfo room;
        room.room_code = "R" + std::to_string(100000 + i);
        room.session_name = "Room number " + std::to_string(i) + (i % 7 == 0 ? " Quarry" : " Tide");
        room.host_name = "Host " + std::to_string(i % 97);
        room.max_players = 8;
        room.current_players = i % 9;
        session.rooms.push_back(room);
    }
    OnlinePageState page_state;
    page_state.search_text = "qua";
    PageContext page;
    page.ctx = &context;
    page.stack = &context.pages;
    page.state = &page_state;
    double build = 0;
    double filter = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(build_browse_servers_page(page).widget_count);
        build += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        benchmark::DoNotOptimize(filter_rooms(session.rooms, page_state.search_text).size());
        filter += std::chrono::duration<double>(Clock::now() - start).count();
    }
    report(state, build, filter);
}
BENCHMARK(BM_BrowseServersBuild)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

void BM_PlayersBuild(benchmark::State& state)
{
    OnlineBench bench("players");
    BrindleContext& context = bench.context();
    context.refresh_players();
    while (context.session.players.size() < 32)
        context.add_local_player();
    SessionState& session = context.session;
    session.in_session = true;
    session.hosting = true;
    session.member_id = "m0";
    session.remote_players_reported = true;
    for (int i = 0; i < 64; ++i) {
        RoomMember member;
        member.member_id = "direct:" + std::to_string(i + 1);
        member.display_name = "Player " + std::to_string((i * 37) % 64);
        member.client_label = "pc" + std::to_string((i * 11) % 8);
        session.remote_players.push_back(member);
    }
    PlayersPageState page_state;
    page_state.page = 9; // the last page: the remote rows
    PageContext page;
    page.ctx = &context;
    page.stack = &context.pages;
    page.state = &page_state;
    double build = 0;
    double sort = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(build_players_page(page).widget_count);
        build += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        benchmark::DoNotOptimize(sorted_remote_players(context).size());
        sort += std::chrono::duration<double>(Clock::now() - start).count();
    }
    report(state, build, sort);
}
BENCHMARK(BM_PlayersBuild)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
