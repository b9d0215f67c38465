#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/hang_watchdog.h"
#include "report/report_clock.h"
#include "report/report_host.h"
#include "report/report_sender.h"
#include "report/reports.h"
#include "report_child.h"
#include "report_fake_upload.h"
#include "support/test_support.h"

namespace {

constexpr std::uint64_t kSecond = 1000000000ull;
constexpr std::uint64_t kHalfSecond = kSecond / 2;

// What the watchdog thread does with the step, over a run of ticks: frames[i] > 0 is a
// frame at that time (ns) just before tick i, allowances[i] > 0 a grant just after it.
struct TickRun {
    std::vector<std::uint64_t> ticks;
    std::vector<std::uint64_t> frames;     // per tick, 0 for none
    std::vector<std::uint64_t> allowances; // per tick, 0 for none
};

struct TickResult {
    std::vector<std::uint64_t> report_ages;
    int stalls = 0;
};

TickResult run_ticks(const TickRun& run, std::uint64_t start)
{
    TickResult result;
    std::uint64_t previous = start;
    std::uint64_t last = 0;
    std::uint64_t allowance = 0;
    bool reported = false;
    for (std::size_t i = 0; i < run.ticks.size(); ++i) {
        if (i < run.frames.size() && run.frames[i] != 0) {
            last = run.frames[i];
            allowance = 0;
        }
        const std::uint64_t now = run.ticks[i];
        const HangStep step = hang_watchdog_step(previous, now, last, allowance, reported);
        if (step.verdict == HangVerdict::stall) {
            last = now;
            ++result.stalls;
        } else if (step.verdict == HangVerdict::report) {
            result.report_ages.push_back(step.age_ns);
            reported = true;
        }
        if (i < run.allowances.size() && run.allowances[i] != 0)
            allowance = run.allowances[i];
        previous = now;
    }
    return result;
}

// Ticks every half second from 0.5 s to seconds; a frame at 1 s, then one at each of the
// later frame times (in half seconds), a grant of allowance seconds right after the first.
TickRun block_run(std::uint64_t seconds, std::uint64_t allowance_seconds,
                  std::vector<std::uint64_t> later_frames)
{
    TickRun run;
    for (std::uint64_t t = kHalfSecond; t <= seconds * kSecond; t += kHalfSecond)
        run.ticks.push_back(t);
    run.frames.assign(run.ticks.size(), 0);
    run.allowances.assign(run.ticks.size(), 0);
    run.frames[1] = kSecond;
    run.allowances[1] = allowance_seconds * kSecond;
    for (std::uint64_t half : later_frames)
        run.frames[half - 1] = half * kHalfSecond;
    return run;
}

TEST(HangWatchdogStep, StallsAndAllowances)
{
    struct Case {
        const char* name;
        TickRun run;
        std::vector<std::uint64_t> ages;
        int stalls;
    };
    // A frame at 1 s, a battle start, its next frame 70 s or 80 s later.
    const Case cases[] = {
        {"a 30-second block", block_run(31, 0, {62}), {15 * kSecond}, 0},
        {"a 70-second battle start", block_run(80, 60, {142, 143, 144}), {}, 0},
        {"an 80-second battle start", block_run(90, 60, {162}), {75 * kSecond}, 0},
        // The frame after the start clears its allowance: a 16-second stall is a hang again.
        {"a stall after the start", block_run(60, 60, {20, 21, 22}), {15 * kSecond}, 0},
        // One report in a run: a second stall is only ticked over.
        {"a second stall", block_run(80, 0, {40, 41, 42}), {15 * kSecond}, 0},
        {"no frame yet",
         [] {
             TickRun run = block_run(60, 0, {});
             run.frames.assign(run.ticks.size(), 0);
             return run;
         }(),
         {},
         0},
        // The watchdog was held up for 20 s over a frame 20 s old: a stall, and the frame's
        // age starts again.
        {"a 20-second tick gap",
         {{1 * kSecond, 21 * kSecond, 21 * kSecond + kHalfSecond, 25 * kSecond}, {kSecond, 0, 0, 0}, {}},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TickResult result = run_ticks(c.run, 0);
        EXPECT_EQ(result.report_ages, c.ages);
        EXPECT_EQ(result.stalls, c.stalls);
    }
}

TEST(HangWatchdogStep, SingleTicks)
{
    struct Case {
        const char* name;
        std::uint64_t previous, now, last, allowance;
        bool reported;
        HangVerdict verdict;
    };
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t t = 100 * kSecond;
    const Case cases[] = {
        {"just under", t - kHalfSecond, t, t - kHangAfterNs + 1, 0, false, HangVerdict::none},
        {"just at", t - kHalfSecond, t, t - kHangAfterNs, 0, false, HangVerdict::report},
        {"already reported", t - kHalfSecond, t, 1, 0, true, HangVerdict::none},
        {"a gap of 5 s is a tick", t - kHangTickGapNs, t, 1, 0, false, HangVerdict::report},
        {"a gap over 5 s is a stall", t - kHangTickGapNs - 1, t, 1, 0, false, HangVerdict::stall},
        {"a gap before any frame", 0, t, 0, 0, false, HangVerdict::none},
        {"a frame newer than now", t - kHalfSecond, t, t + 1, 0, false, HangVerdict::none},
        {"the largest allowance", t - kHalfSecond, t, 1, most, false, HangVerdict::none},
        // A heartbeat between the two reads: the allowance is read first, so the watchdog
        // sees the old allowance with either frame time, or no allowance with the new one.
        {"old allowance, old frame", t - kHalfSecond, t, t - 70 * kSecond, 60 * kSecond, false,
         HangVerdict::none},
        {"old allowance, new frame", t - kHalfSecond, t, t - 1, 60 * kSecond, false, HangVerdict::none},
        {"cleared allowance, new frame", t - kHalfSecond, t, t - 1, 0, false, HangVerdict::none},
        // What the other order could see: the old frame time with the cleared allowance.
        {"cleared allowance, old frame", t - kHalfSecond, t, t - 70 * kSecond, 0, false, HangVerdict::report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hang_watchdog_step(c.previous, c.now, c.last, c.allowance, c.reported).verdict, c.verdict);
    }
}

TEST(HangWatchdogStep, TheMessageTruncatesTheSeconds)
{
    EXPECT_EQ(hang_message(15 * kSecond), "no frame for 15 seconds");
    EXPECT_EQ(hang_message(15 * kSecond + 700000000ull), "no frame for 15 seconds");
    EXPECT_EQ(hang_message(75 * kSecond + 999999999ull), "no frame for 75 seconds");
}

TEST(HangWatchdogAllowance, StoredAndClearedByTheNextFrame)
{
    struct Case {
        double first, second;
        std::uint64_t stored;
    };
    const Case cases[] = {
        {60.0, -1.0, 0},                 // a second call replaces
        {60.0, 10.0, 10 * kSecond},      // and does not add
        {0.0, 60.0, 60 * kSecond},       //
        {1.0, std::nan(""), 0},          // NaN stores none
        {1.0, -60.0, 0},                 // nor does a negative count
        {1.0, 1e300, ~std::uint64_t(0)}, // past the counter: the largest
        {1.0, 0.25, kSecond / 4},        //
    };
    const std::string seen = report_test::in_child([&] {
        set_report_clock([]() -> std::uint64_t { return 5 * kSecond; });
        std::string out;
        for (const Case& c : cases) {
            watchdog_allow(c.first);
            watchdog_allow(c.second);
            out += hang_watchdog().allowance_ns.load() == c.stored ? "." : "x";
        }
        frame_heartbeat();
        out += hang_watchdog().allowance_ns.load() == 0 ? " cleared" : " kept";
        out += hang_watchdog().last_frame_ns.load() == 5 * kSecond ? " framed" : " no frame";
        return out;
    });
    EXPECT_EQ(seen, "....... cleared framed");
}

std::atomic<std::uint64_t> watchdog_now_ns{kSecond};
// Each read is a quarter of a second later: the watchdog's ticks see time pass without a
// gap, so a 15-second hang comes after some 60 ticks.
std::uint64_t watchdog_clock()
{
    return watchdog_now_ns.fetch_add(kSecond / 4);
}

void start_watched_reports(const std::filesystem::path& user_folder)
{
    report_test::set_env("GRAVELSTORM_REPORT_URL", "http://127.0.0.1:9/reports");
    report_test::set_env("GRAVELSTORM_REPORTS", nullptr);
    qt_test::write_file(user_folder / "reports" / "consent.txt", "yes\n");
    ReportHost host;
    host.version = "1.2.3";
    host.user_folder = user_folder.string() + "/";
    host.fight_record_snapshot = [](const World*) { return std::string("GSFIGHT1 as it stands"); };
    host.fight_record_compress = [](std::string_view record) { return std::string(record); };
    set_report_host(host);
    set_report_clock(&watchdog_clock);
    report_test::capture_report_log();
    report_test::fake_upload_script({200});
    report_test::use_fake_upload();
}

TEST(HangWatchdogThread, StopsPromptlyBeforeAnyFrame)
{
    const qt_test::TempDir dir;
    const std::string seen = report_test::in_child([&] {
        start_watched_reports(dir.path());
        reports_init(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        const auto start = std::chrono::steady_clock::now();
        stop_hang_watchdog();
        const auto took = std::chrono::steady_clock::now() - start;
        const bool hang = report_test::captured_report_log().find("a hang") != std::string::npos;
        return std::string(took < std::chrono::milliseconds(600) ? "prompt" : "slow") + (hang ? " hang" : "");
    });
    EXPECT_EQ(seen, "prompt");
}

TEST(HangWatchdogThread, OneHangReportWithTheMainStackQueuedBeforeTheStop)
{
    const qt_test::TempDir dir;
    const std::string seen = report_test::in_child([&] {
        hang_watchdog().tick = std::chrono::milliseconds(1);
        start_watched_reports(dir.path());
        reports_init(false);
        frame_heartbeat();
        // The main thread stays here, as a stuck frame would, until the hang is seen.
        for (int i = 0; i < 1000; ++i) {
            if (report_test::captured_report_log().find("a hang") != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto start = std::chrono::steady_clock::now();
        stop_hang_watchdog();
        const auto took = std::chrono::steady_clock::now() - start;
        std::string out = took < std::chrono::milliseconds(600) ? "prompt" : "slow";
        report_test::fake_upload_wait_calls(1);
        stop_report_sender(2.0);
        const std::vector<report_test::FakeUploadCall> calls = report_test::fake_upload_calls();
        out += " " + std::to_string(calls.size());
        for (const report_test::FakeUploadCall& call : calls) {
            const nlohmann::json body = nlohmann::json::parse(call.body);
            out += " " + body["kind"].get<std::string>() + ": " + body["message"].get<std::string>();
            out += body["stack"].empty() ? " no stack" : " stack";
            out += body.contains("replay") ? " replay" : "";
        }
        const std::string log = report_test::captured_report_log();
        out += log.find("report: no frame for 15 s: a hang") != std::string::npos ? " logged" : " log:" + log;
        return out;
    });
    EXPECT_EQ(seen, "prompt 1 hang: no frame for 15 seconds stack replay logged");
}

} // namespace
