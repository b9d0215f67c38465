/*
 * Tests the timing state behind perf_state(): samples and spans are added during a frame,
 * perf_frame_end closes the frame, and a report turns the sums and lists into one log line and
 * starts a new period. The state is global, so the fixture resets it around each test and diverts
 * SDL's log into a vector. Where exact numbers matter, the tests write the fields or pass the
 * timestamps themselves; where the real clock decides, they check only the fixed parts of a line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>

#include "render/perf_state.h"

namespace {

// Puts a fresh state in place for each test and collects what is logged.
class PerfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        perf_state() = PerfState{};
        // The current logger has to be read before it is replaced, or TearDown would have nothing
        // to put back.
        SDL_GetLogOutputFunction(&saved_, &saved_data_);
        // The lambda captures nothing, so it converts to SDL's plain function pointer; the vector
        // reaches it through the data argument.
        SDL_SetLogOutputFunction(
            [](void* data, int, SDL_LogPriority, const char* message) {
                static_cast<std::vector<std::string>*>(data)->push_back(message);
            },
            &lines);
    }
    void TearDown() override
    {
        // Without this, SDL would go on pushing messages into a vector that dies with the fixture.
        SDL_SetLogOutputFunction(saved_, saved_data_);
        perf_state() = PerfState{};
    }

    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction saved_ = nullptr;
    void* saved_data_ = nullptr;
};

TEST(PerfInterval, Table)
{
    struct Case {
        const char* value;
        double interval;
    };
    // Only a null value gives the default of 10 seconds. An empty, negative or non-numeric text
    // gives 0, which turns the periodic reports off.
    for (Case c : {Case{nullptr, 10.0}, Case{"2.5", 2.5}, Case{"0", 0.0}, Case{"-3", 0.0}, Case{"often", 0.0},
                   Case{"", 0.0}, Case{"30", 30.0}}) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        EXPECT_DOUBLE_EQ(perf_interval_from(c.value), c.interval);
    }
}

TEST(PerfPercentile, Selection)
{
    std::vector<float> hundred(100);
    // Filled with 1 to 100 and then reversed, so picking by position without ordering the values
    // would fail. For 0.99 the index is 99, which holds 100. An empty list gives 0 instead of
    // reading an element.
    std::iota(hundred.begin(), hundred.end(), 1.0f);
    std::reverse(hundred.begin(), hundred.end());
    EXPECT_EQ(perf_percentile(hundred, 0.5f), 51.0f); // index 50 of the sorted list
    EXPECT_EQ(perf_percentile(hundred, 0.99f), 100.0f);
    std::vector<float> one = {7.5f};
    EXPECT_EQ(perf_percentile(one, 0.5f), 7.5f);
    EXPECT_EQ(perf_percentile(one, 0.99f), 7.5f);
    std::vector<float> none;
    EXPECT_EQ(perf_percentile(none, 0.5f), 0.0f);
    std::vector<float> ten = {9, 3, 7, 1, 5, 8, 2, 6, 4, 0};
    EXPECT_EQ(perf_percentile(ten, 0.5f), 5.0f);
    EXPECT_EQ(perf_percentile(ten, 0.99f), 9.0f); // min(n - 1, 9.9) = 9
}

TEST_F(PerfTest, ReportLineFromSyntheticPeriod)
{
    PerfState& s = perf_state();
    s.period_start = 1'000'000'000;
    s.frames = 4;
    // The report divides each total by the 4 frames: 10 ms prints as 2.50 and 1 ms as 0.25. No two
    // totals are equal, so swapped slots would change the line. The last slot's 3 ms (0.75 a
    // frame) does not appear in it.
    const std::uint64_t spans_ms[PerfState::kSpanSlots] = {4, 10, 8, 12, 16, 20, 2, 6, 1, 24, 28, 3};
    for (int i = 0; i < PerfState::kSpanSlots; ++i)
        s.span_totals[i] = spans_ms[i] * 1'000'000;
    // Sorted, the frame times are 15, 16, 17, 40: p50 takes index 4 x 0.5 = 2, which is 17, and
    // p99 takes index 3 (3.96 cut down), which is 40.
    s.frame_ms = {16.0f, 17.0f, 15.0f, 40.0f};
    s.cpu_ms = {30.0f, 31.0f, 32.0f, 33.0f};
    // Kept apart from the list but equal to its sum, 30 + 31 + 32 + 33. Divided by 4 frames it
    // gives the 31.5 ms from which "other" is worked out.
    s.cpu_total_ms = 126.0;
    s.step_us = {100.0f, 300.0f, 200.0f};
    // Each sample counts as the sum of its five parts, here 15 and 9. With two samples both
    // percentiles take index 1 of the sorted sums, hence 15.00 twice, while the parts are printed
    // as means: blit is (5 + 0) / 2 = 2.50.
    perf_add_gpu_sample(1.0f, 2.0f, 3.0f, 4.0f, 5.0f);
    perf_add_gpu_sample(3.0f, 2.0f, 1.0f, 0.0f, 0.0f);
    perf_add_pipeline(2'500'000);
    perf_add_set();
    // The sizes are in bytes: 2048 + 1024 = 3072, printed as 3.0 KB.
    perf_add_upload(2048);
    perf_add_upload(1024);
    // Logs its own line at once and also keeps the text in the state, where later reports pick it
    // up.
    perf_log_swapchain(1, "fifo (v-sync)", 4, 640, 480, 320, 240);
    // Means per frame: steps 1, menus 2, hud 3, ui 4, scene 5, record 6, present 7, fence 0.5,
    // acquire 0.25, uploads 1.5, effects 2.5 (within steps and scene, so not taken from other);
    // other = 31.5 - (5 + 1 + 2 + 3 + 4 + 6 + 7 + 1.5) = 2.
    const std::string expected =
        "perf: 4 frames in 2.0s (2/s), frame p50 17.00 p99 40.00 ms, cpu p50 32.00 p99 33.00 ms; "
        "3 steps, world p50 200 p99 300 us; a frame ms: steps 1.00 menus 2.00 hud 3.00 ui 4.00 scene 5.00 "
        "record 6.00 present 7.00 other 2.00, blocked fence 0.50 acquire 0.25 uploads 1.50, effects 2.50 of "
        "steps "
        "and scene; "
        "gpu p50 15.00 p99 15.00 ms (scene 2.00 composite 2.00 2d 2.00 gamma 2.00 blit 2.50); "
        "made 1 pipelines (2.5 ms) 1 sets, 2 uploads 3.0 KB; 1 in flight, fifo (v-sync), 4 images, 640x480, "
        "targets 320x240";
    // Building the line neither logs nor resets anything, so perf_report below can produce the
    // same text again.
    EXPECT_EQ(perf_report_line(s, 3'000'000'000), expected);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "render: swapchain 1 in flight, fifo (v-sync), 4 images, 640x480, targets 320x240");

    perf_report(3'000'000'000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], expected);
    // A new period: counters and lists empty, the swapchain text kept.
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.period_start, 3'000'000'000u);
    EXPECT_TRUE(s.frame_ms.empty() && s.cpu_ms.empty() && s.step_us.empty() && s.gpu_ms.empty());
    EXPECT_EQ(s.uploads, 0);
    EXPECT_EQ(s.swapchain, "1 in flight, fifo (v-sync), 4 images, 640x480, targets 320x240");
}

TEST_F(PerfTest, EmptyPeriodPrintsZerosAndNoGpu)
{
    PerfState& s = perf_state();
    s.period_start = 0;
    // With no frames the means and percentiles print as 0 instead of dividing by zero or reading
    // an empty list. The swapchain text stays "?" until perf_log_swapchain has run.
    EXPECT_EQ(
        perf_report_line(s, 500'000'000),
        "perf: 0 frames in 0.5s (0/s), frame p50 0.00 p99 0.00 ms, cpu p50 0.00 p99 0.00 ms; 0 steps, "
        "world p50 0 p99 0 us; a frame ms: steps 0.00 menus 0.00 hud 0.00 ui 0.00 scene 0.00 record 0.00 "
        "present 0.00 other 0.00, blocked fence 0.00 acquire 0.00 uploads 0.00, effects 0.00 of steps and "
        "scene; "
        "gpu none; made 0 "
        "pipelines (0.0 ms) 0 sets, 0 uploads 0.0 KB; swapchain ?");
}

TEST_F(PerfTest, FrameEndKeepsFrameAndCpuTimes)
{
    PerfState& s = perf_state();
    s.interval = 0.0;
    const std::uint64_t start = perf_now_ns();
    // The first frame has no earlier end to measure from, so it adds a CPU time but no frame time,
    // and logs the load line.
    perf_frame_end(start);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("load: start to the first frame in ", 0), 0u) << lines[0];
    EXPECT_TRUE(s.frame_ms.empty()); // the first frame opens the period
    EXPECT_EQ(s.cpu_ms.size(), 1u);
    EXPECT_EQ(s.frames, 1);

    // A fence wait longer than the whole frame gives a CPU time of 0.
    perf_add_span(kPerfSpanFence, 10'000'000'000);
    perf_add_span(kPerfSpanSteps, 5);
    perf_add_span(200, 5); // past the last slot: dropped
    // The end time is passed in, so this frame lasts exactly 8 ms after the previous end, whatever
    // the real clock says.
    perf_frame_end(start + 8'000'000);
    ASSERT_EQ(s.frame_ms.size(), 1u);
    EXPECT_FLOAT_EQ(s.frame_ms[0], 8.0f);
    ASSERT_EQ(s.cpu_ms.size(), 2u);
    EXPECT_EQ(s.cpu_ms[1], 0.0f);
    EXPECT_EQ(s.span_totals[kPerfSpanFence], 10'000'000'000u);
    EXPECT_EQ(s.span_totals[kPerfSpanSteps], 5u);
    // Ending the frame adds the spans to the totals and clears them, so the next frame starts from
    // zero.
    for (std::uint64_t span : s.spans)
        EXPECT_EQ(span, 0u);
    EXPECT_EQ(lines.size(), 1u); // reports are off
}

TEST_F(PerfTest, ListsStopAt16384)
{
    PerfState& s = perf_state();
    s.interval = 0.0;
    for (int i = 0; i < 16390; ++i)
        perf_add_step_sample(std::uint64_t(i) * 1000);
    EXPECT_EQ(s.step_us.size(), 16384u);
    EXPECT_FLOAT_EQ(s.step_us.back(), 16383.0f);
    s.first_frame = 1;
    for (int i = 0; i < 16390; ++i)
        perf_frame_end(perf_now_ns());
    EXPECT_EQ(s.frame_ms.size(), 16384u);
    EXPECT_EQ(s.cpu_ms.size(), 16384u);
}

TEST_F(PerfTest, ReportsWhenTheIntervalHasPassed)
{
    PerfState& s = perf_state();
    // One nanosecond, so the 1000 ns delay below is sure to exceed it.
    s.interval = 1e-9;
    perf_frame_end(perf_now_ns()); // opens the period
    lines.clear();
    SDL_DelayNS(1000);
    perf_frame_end(perf_now_ns());
    ASSERT_EQ(lines.size(), 1u);
    // The frame that opened the period is counted too, hence 2.
    EXPECT_EQ(lines[0].rfind("perf: 2 frames in ", 0), 0u) << lines[0];
    EXPECT_EQ(s.frames, 0);
}

TEST_F(PerfTest, FinalReportNeedsThirtyFrames)
{
    struct Case {
        double interval;
        int frames;
        bool report;
    };
    // Both conditions must hold: at least 30 frames and an interval above 0. Each row sets both
    // fields again, because a report resets the frame count.
    for (Case c : {Case{10.0, 29, false}, Case{10.0, 30, true}, Case{0.0, 30, false}}) {
        SCOPED_TRACE(c.frames);
        lines.clear();
        perf_state().interval = c.interval;
        perf_state().frames = c.frames;
        perf_report_final();
        EXPECT_EQ(lines.size(), c.report ? 1u : 0u);
    }
}

TEST_F(PerfTest, LoadLine)
{
    perf_log_load("battle", perf_now_ns());
    ASSERT_EQ(lines.size(), 1u);
    // The duration depends on the clock, so only the text around it is checked.
    EXPECT_EQ(lines[0].rfind("load: battle in ", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " ms");
}

} // namespace
