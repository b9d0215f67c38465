/*
 * Tests the frame budget, the measured frame rate and the wait that ends a frame, along with the
 * delayed save and the timing report that the wait also handles. Most wait tests run on a
 * hand-moved clock made of test_clock and test_wait, whose time lives in globals, so a test sets
 * the time before it starts. The last two use a default FrameClock instead, which runs on real
 * time.
 */
#include "pc/window/frame_pacing.h"

#include <gtest/gtest.h>

#include <chrono>

#include <SDL3/SDL_timer.h>

#include "pc/settings/pc_settings.h"
#include "pc/window/frame_clock.h"
#include "render/perf_state.h"

namespace {

TEST(FramePacing, BudgetFromTheCapAndTheRefreshFloor)
{
    PcSettings s; // no window: the primary display's rate, or 60
    const double refresh = display_refresh_rate(s);
    EXPECT_GE(refresh, 20.0);
    struct Case {
        std::int32_t cap;
        std::uint8_t vsync;
        bool floor;
        double budget;
    };
    // A cap of 0 or below gives the 2 ms minimum. The refresh floor counts only with vsync off,
    // and then the longer time wins: at 60 Hz a cap of 240 is raised from 4.2 to 16.7 ms, while a
    // cap of 30 keeps its 33.3 ms.
    const Case cases[] = {
        {0, 0, false, 0.002},
        {0, 1, true, 0.002},
        {0, 0, true, std::max(0.002, 1.0 / refresh)},
        {240, 1, true, 1.0 / 240},
        {240, 0, true, std::max(1.0 / 240, 1.0 / refresh)},
        {30, 0, true, std::max(1.0 / 30, 1.0 / refresh)},
        {-5, 0, false, 0.002},
    };
    for (const Case& c : cases) {
        s.values.frame_cap = c.cap;
        s.values.video.vsync = c.vsync;
        EXPECT_DOUBLE_EQ(frame_budget(s, c.floor), c.budget)
            << c.cap << " " << int(c.vsync) << " " << c.floor;
    }
}

TEST(FramePacing, FrameRateIsMeasuredOverHalfASecond)
{
    PcSettings s;
    // The first call opens the window and is not counted as a frame.
    frame_rate_count(s, 1000);
    EXPECT_EQ(s.fps_window_start_ns, 1000u);
    EXPECT_EQ(s.fps_frames, 0);
    for (int i = 0; i < 29; ++i)
        frame_rate_count(s, 1000 + std::uint64_t(i) * 1000);
    EXPECT_EQ(s.measured_fps, 0) << "not yet half a second";
    // The 30th counted call closes the window. 30 frames over 0.5000001 s is just under 60, so the
    // result has to be rounded; cutting it off would give 59.
    frame_rate_count(s, 1000 + 500000100);
    EXPECT_EQ(s.measured_fps, 60) << "30 frames over 500,000,100 ns";
    EXPECT_EQ(s.fps_frames, 0);
}

// A clock the test moves by hand; a wait moves it rather than sleeping.
std::uint64_t test_now_ns = 0;
std::uint64_t test_waited_ns = 0;
std::uint64_t test_clock()
{
    return test_now_ns;
}
void test_wait(std::uint64_t ns)
{
    test_now_ns += ns;
    test_waited_ns += ns;
}

TEST(FramePacing, WaitsOutTheBudgetOnTheGivenClock)
{
    const FrameClock clock{test_clock, test_wait};
    constexpr std::uint64_t kStart = 7000000000ull; // far beyond the real tick count
    struct Case {
        const char* name;
        std::uint64_t start;
        bool capture_run;
        std::uint64_t waited;
    };
    // With a budget of 10 ms, a start 4 ms ago leaves 6 ms. A start 50 ms ago must leave 0, not a
    // wrapped unsigned difference.
    const Case cases[] = {
        {"on time: the whole budget", kStart, false, 10000000},
        {"4 ms into the frame: the rest", kStart - 4000000, false, 6000000},
        {"late: no wait", kStart - 50000000, false, 0},
        {"capture run: no wait", kStart, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcSettings s;
        s.values.frame_cap = 100; // 10 ms
        test_now_ns = kStart;
        test_waited_ns = 0;
        const auto real_start = std::chrono::steady_clock::now();
        frame_limit_wait(s, clock, c.start, c.capture_run, false);
        EXPECT_EQ(test_waited_ns, c.waited);
        EXPECT_EQ(test_now_ns, kStart + c.waited);
        EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(1)) << "no real sleep";
    }
}

TEST(FramePacing, PendingSaveFiresHalfASecondLaterInCaptureRunsToo)
{
    const FrameClock clock{test_clock, test_wait};
    PcSettings s;
    test_now_ns = 1000000000;
    // Holds the time the save was armed; 0 means none is pending. The second call comes exactly
    // 500 ms later, so the limit itself already counts as due.
    s.pending_save_ns = test_now_ns;
    frame_limit_wait(s, clock, test_now_ns, true, true);
    EXPECT_EQ(s.pending_save_ns, 1000000000u) << "not yet half a second after the resize";
    test_now_ns += 500000000;
    frame_limit_wait(s, clock, test_now_ns, true, true);
    EXPECT_EQ(s.pending_save_ns, 0u);
}

TEST(FramePacing, TheWallClockReallyWaits)
{
    PcSettings s;
    s.values.frame_cap = 100; // 10 ms
    const FrameClock wall;
    const std::uint64_t start = wall.now();
    frame_limit_wait(s, wall, start, false, false);
    // The start came from the default clock and is compared with SDL's ticks, so both must count
    // from the same origin.
    EXPECT_GE(SDL_GetTicksNS() - start, 10000000u);
}

// The frame cap closes each frame in the timing report, capture runs and all.
TEST(FramePacing, ClosesOneFrameInTheTimingReportPerCall)
{
    PcSettings s;
    perf_state().interval = 0.0;
    for (bool capture_run : {true, false}) {
        // The report's state is shared and carries over between calls, so the checks compare with
        // counts read just before.
        const std::int32_t frames = perf_state().frames;
        const std::size_t cpu_samples = perf_state().cpu_ms.size();
        const FrameClock wall;
        frame_limit_wait(s, wall, wall.now(), capture_run, false);
        EXPECT_EQ(perf_state().frames, frames + 1);
        EXPECT_EQ(perf_state().cpu_ms.size(), cpu_samples + 1);
        EXPECT_EQ(perf_state().first_frame, 1);
    }
}

} // namespace
