/*
 * Checks how long a frame may take, how the frame rate is counted and how the wait at a frame's
 * end behaves. Each test builds its own PcSettings, but perf_state() outlives them, so the last
 * test compares its counters with values taken just before the call. The wait test runs on the
 * real SDL clock, so its limits leave room for a slow machine.
 */
#include "pc/frame_pacing.h"

#include <gtest/gtest.h>

#include <SDL3/SDL_timer.h>

#include "pc/pc_settings.h"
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
    // With vsync off and the floor asked for, the longer of the cap's time and one refresh wins:
    // at 60 Hz a cap of 240 gives 1/60 and a cap of 30 gives 1/30. A cap of 0 or below gives 2 ms.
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
    frame_rate_count(s, 1000);
    EXPECT_EQ(s.fps_window_start_ns, 1000u);
    EXPECT_EQ(s.fps_frames, 0);
    for (int i = 0; i < 29; ++i)
        frame_rate_count(s, 1000 + std::uint64_t(i) * 1000);
    EXPECT_EQ(s.measured_fps, 0) << "not yet half a second";
    // The 29 calls of the loop and this one make 30 frames; 30 / 0.5000001 s is 59.99999, which
    // has to be rounded to 60, not cut to 59.
    frame_rate_count(s, 1000 + 500000100);
    EXPECT_EQ(s.measured_fps, 60) << "30 frames over 500,000,100 ns";
    EXPECT_EQ(s.fps_frames, 0);
}

TEST(FramePacing, WaitsOutTheBudgetButNotInCaptureRuns)
{
    PcSettings s;
    s.values.frame_cap = 100; // 10 ms
    std::uint64_t start = SDL_GetTicksNS();
    frame_limit_wait(s, start, false, false);
    EXPECT_GE(SDL_GetTicksNS() - start, 10000000u);
    SDL_Delay(60); // so that a start 50 ms back is still a tick count
    start = SDL_GetTicksNS();
    frame_limit_wait(s, start - 50000000, false, false);
    EXPECT_LT(SDL_GetTicksNS() - start, 10000000u) << "a late frame returns at once";
    // One frame a second: a real wait would run far past the half second allowed below.
    s.values.frame_cap = 1;
    start = SDL_GetTicksNS();
    s.pending_save_ns = start;
    frame_limit_wait(s, start, true, true);
    EXPECT_LT(SDL_GetTicksNS() - start, 500000000u) << "a capture run never waits";
    EXPECT_EQ(s.pending_save_ns, start) << "not yet half a second after the resize";
    SDL_Delay(510);
    frame_limit_wait(s, SDL_GetTicksNS(), true, true);
    EXPECT_EQ(s.pending_save_ns, 0u) << "a pending save fires in capture runs too";
}

// The frame cap closes each frame in the timing report, capture runs and all.
TEST(FramePacing, ClosesOneFrameInTheTimingReportPerCall)
{
    PcSettings s;
    perf_state().interval = 0.0;
    for (bool capture_run : {true, false}) {
        const std::int32_t frames = perf_state().frames;
        const std::size_t cpu_samples = perf_state().cpu_ms.size();
        frame_limit_wait(s, SDL_GetTicksNS(), capture_run, false);
        EXPECT_EQ(perf_state().frames, frames + 1);
        EXPECT_EQ(perf_state().cpu_ms.size(), cpu_samples + 1);
        EXPECT_EQ(perf_state().first_frame, 1);
    }
}

} // namespace
