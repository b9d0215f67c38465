// The user-name scrub over path-heavy log lines beside a plain find pass over the same
// lines (the floor) and the regular expression it replaces; the crash context's refresh
// beside a bare JSON dump of the same facts.
#include <benchmark/benchmark.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/report_session.h"
#include "report/report_settings.h"
#include "report/scrub_user_folder.h"

namespace {

// The fixed seed gives the scrub, the find pass and the regular expression the same 2000 lines, so
// their times compare directly.
std::vector<std::string> scrub_bench_lines()
{
    const char* pieces[] = {"/home/bob/.local/share/Quarrytide/",
                            "C:\\Users\\bob\\game\\",
                            "/run/media/bob/disc/",
                            "data/stage_07.pak ",
                            "error: can't read ",
                            "x.log: ",
                            "12345 "};
    std::mt19937 generator(2000);
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i) {
        std::string line;
        while (line.size() < 400)
            line += pieces[generator() % 7];
        // The last piece usually overshoots, so the line is cut to exactly 400 characters, perhaps
        // in the middle of a path. One pass therefore covers 800,000 characters.
        line.resize(400);
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_ReportScrub(benchmark::State& state)
{
    const std::vector<std::string> lines = scrub_bench_lines();
    for (auto _ : state)
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(scrub_user_names(line));
}
BENCHMARK(BM_ReportScrub);

void BM_ReportScrubFindFloor(benchmark::State& state)
{
    // Searching again from at + 1 visits each match in the line. Nothing is copied or replaced,
    // which is what makes this the floor.
    const std::vector<std::string> lines = scrub_bench_lines();
    for (auto _ : state)
        for (const std::string& line : lines)
            for (std::size_t at = line.find("/home/"); at != std::string::npos;
                 at = line.find("/home/", at + 1))
                benchmark::DoNotOptimize(at);
}
BENCHMARK(BM_ReportScrubFindFloor);

void BM_ReportScrubRegex(benchmark::State& state)
{
    const std::vector<std::string> lines = scrub_bench_lines();
    // Group 1 keeps the folder with both its separators; the rest matches the name up to the next
    // separator, space or colon. With the replacement below, /home/name/x becomes /home/~/x. It is
    // compiled once, outside the timed loop.
    const std::regex pattern(
        "([/\\\\](?:home|Users|users|Documents and Settings|media|run/media)[/\\\\])[^/\\\\\\s:]+");
    for (auto _ : state)
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(std::regex_replace(line, pattern, "$1~"));
}
BENCHMARK(BM_ReportScrubRegex);

void BM_ReportRefreshCrashContext(benchmark::State& state)
{
    std::vector<ReportSettingPair> settings;
    // Forty settings are in place before the loop, so each refresh works on the same facts.
    for (int i = 0; i < 40; ++i)
        settings.emplace_back("setting_" + std::to_string(i), "value " + std::to_string(i));
    report_set_settings(settings);
    for (auto _ : state)
        refresh_crash_context();
}
BENCHMARK(BM_ReportRefreshCrashContext);

void BM_ReportSessionInfoDump(benchmark::State& state)
{
    // The facts are collected once, so the loop times the JSON text alone, without the gathering.
    const nlohmann::json info = collect_session_info();
    for (auto _ : state)
        benchmark::DoNotOptimize(info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
BENCHMARK(BM_ReportSessionInfoDump);

} // namespace

BENCHMARK_MAIN();
