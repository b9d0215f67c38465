/*
 * Gathers frame timings and logs them as one line per period. Callers add spans, samples and
 * counts to the single PerfState; perf_frame_end folds the frame's spans into period totals and,
 * once the interval has passed, calls perf_report, which logs the line and clears the period.
 * Nothing here locks.
 */
#include "render/perf_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_timer.h>

namespace {

constexpr int kFinalReportFrames = 30;
constexpr std::size_t kSwapchainTextMax = 159;

// The size is checked before the push, so a list stops growing at 16384 samples. Later ones are
// dropped until perf_report clears the list, while the totals and counters go on.
void add_sample(std::vector<float>& list, float value)
{
    if (list.size() <= PerfState::kSampleLimit)
        list.push_back(value);
}

} // namespace

std::uint64_t perf_now_ns()
{
    return SDL_GetTicksNS();
}

double perf_interval_from(const char* value)
{
    if (value == nullptr)
        return 10.0;
    // strtod gives 0 for text that is no number, so "abc" and "-1" both turn reports off, while
    // "2.5" asks for one every 2.5 seconds.
    const double parsed = std::strtod(value, nullptr);
    return parsed > 0.0 ? parsed : 0.0;
}

PerfState& perf_state()
{
    // The initializer runs on the first call only, so the environment is read once and later
    // changes to it have no effect.
    static PerfState state = [] {
        PerfState fresh;
        fresh.interval = perf_interval_from(std::getenv("GRAVELSTORM_PERF"));
        for (std::vector<float>* list : {&fresh.frame_ms, &fresh.cpu_ms, &fresh.step_us, &fresh.gpu_ms})
            list->reserve(PerfState::kSamplesReserved);
        return fresh;
    }();
    return state;
}

void perf_add_span(std::uint8_t slot, std::uint64_t ns)
{
    if (slot < PerfState::kSpanSlots)
        perf_state().spans[slot] += ns;
}

void perf_add_pipeline(std::uint64_t ns)
{
    PerfState& state = perf_state();
    state.pipelines += 1;
    state.pipeline_ns += ns;
}

void perf_add_set()
{
    perf_state().sets += 1;
}

void perf_add_upload(std::uint64_t bytes)
{
    PerfState& state = perf_state();
    state.uploads += 1;
    state.upload_bytes += bytes;
}

void perf_add_step_sample(std::uint64_t ns)
{
    add_sample(perf_state().step_us, float(ns) * 0.001f);
}

void perf_add_gpu_sample(float scene, float composite, float sprites, float gamma, float blit)
{
    PerfState& state = perf_state();
    // The order must match the indexes perf_report_line reads from gpu_pass_totals.
    const float passes[PerfState::kGpuPasses] = {scene, composite, sprites, gamma, blit};
    for (int i = 0; i < PerfState::kGpuPasses; ++i)
        state.gpu_pass_totals[i] += passes[i];
    add_sample(state.gpu_ms, scene + composite + sprites + gamma + blit);
    // Counted apart from the gpu_ms list, so the pass averages stay right when that list is full.
    state.gpu_samples += 1;
}

void perf_frame_end(std::uint64_t frame_start_ns)
{
    PerfState& state = perf_state();
    const std::uint64_t now = perf_now_ns();
    // The first frame has no earlier start to measure from, so it adds no frame_ms sample and
    // opens the period instead. Later samples run from start to start and so include any waiting
    // between frames.
    if (state.first_frame != 0) {
        add_sample(state.frame_ms, float(double(frame_start_ns - state.previous_frame_start) * 1e-6));
    } else {
        state.first_frame = 1;
        state.period_start = now;
        // SDL's clock counts from its own initialization, so now is itself the elapsed time.
        SDL_Log("load: start to the first frame in %.1f ms", double(now) * 1e-6);
    }
    state.previous_frame_start = frame_start_ns;
    // The times are unsigned, so a start later than now would wrap to a huge value without this
    // check.
    const std::uint64_t d = now > frame_start_ns ? now - frame_start_ns : 0;
    const std::uint64_t blocked =
        state.spans[kPerfSpanFence] + state.spans[kPerfSpanAcquire] + state.spans[kPerfSpanCapture];
    // Time spent blocked is not CPU work: a 16 ms frame with 6 ms blocked counts as 10 ms. The min
    // keeps the unsigned difference at 0 when the spans exceed the frame.
    const double cpu = double(d - std::min(d, blocked)) * 1e-6;
    add_sample(state.cpu_ms, float(cpu));
    state.cpu_total_ms += cpu;
    for (int i = 0; i < PerfState::kSpanSlots; ++i) {
        state.span_totals[i] += state.spans[i];
        state.spans[i] = 0;
    }
    state.frames += 1;
    // Checked after the sums, so the frame that completes the interval is part of its own report.
    if (state.interval > 0.0 && double(now - state.period_start) * 1e-9 >= state.interval)
        perf_report(now);
}

void perf_log_load(const char* name, std::uint64_t start_ns)
{
    SDL_Log("load: %s in %.1f ms", name, double(perf_now_ns() - start_ns) * 1e-6);
}

void perf_log_swapchain(int in_flight, const char* present_mode, int images, int width, int height,
                        int target_width, int target_height)
{
    char text[kSwapchainTextMax + 1];
    // A longer text is cut at 159 characters and still null-terminated. The copy in the state
    // outlives each report, so every later line repeats it.
    std::snprintf(text, sizeof text, "%d in flight, %s, %d images, %dx%d, targets %dx%d", in_flight,
                  present_mode, images, width, height, target_width, target_height);
    perf_state().swapchain = text;
    SDL_Log("render: swapchain %s", text);
}

float perf_percentile(std::vector<float>& list, float p)
{
    if (list.empty())
        return 0.0f;
    const std::size_t n = list.size();
    // With 10 samples and p 0.5 the index is 5, the sixth smallest. The min matters for p 1, where
    // n * p would be one past the end.
    const std::size_t index = std::min(n - 1, std::size_t(float(n) * p));
    // Only the element at index has to be in its sorted place, which costs less than a full sort.
    std::nth_element(list.begin(), list.begin() + std::ptrdiff_t(index), list.end());
    return list[index];
}

std::string perf_report_line(PerfState& s, std::uint64_t now)
{
    const int n = s.frames;
    const double secs = double(now - s.period_start) * 1e-9;
    char gpu[192] = "gpu none";
    if (s.gpu_samples > 0) {
        const double k = s.gpu_samples;
        const float p50 = perf_percentile(s.gpu_ms, 0.5f);
        const float p99 = perf_percentile(s.gpu_ms, 0.99f);
        std::snprintf(gpu, sizeof gpu,
                      "gpu p50 %.2f p99 %.2f ms (scene %.2f composite %.2f 2d %.2f gamma %.2f blit %.2f)",
                      double(p50), double(p99), s.gpu_pass_totals[0] / k, s.gpu_pass_totals[1] / k,
                      s.gpu_pass_totals[2] / k, s.gpu_pass_totals[3] / k, s.gpu_pass_totals[4] / k);
    }
    double mean[PerfState::kSpanSlots] = {};
    double other = 0.0;
    if (n > 0) {
        for (int i = 0; i < PerfState::kSpanSlots; ++i)
            mean[i] = double(s.span_totals[i]) * 1e-6 / n;
        // What remains of the mean CPU time after the named spans: 8 ms with 6.5 ms in spans
        // leaves 1.5. Fence, acquire and capture are absent because perf_frame_end has already
        // taken them out, while uploads still count as CPU time and are subtracted here.
        // Overlapping spans could push the result below 0, hence the max.
        other = s.cpu_total_ms / n -
                (mean[kPerfSpanScene] + mean[kPerfSpanSteps] + mean[kPerfSpanMenus] + mean[kPerfSpanHud] +
                 mean[kPerfSpanUi] + mean[kPerfSpanRecord] + mean[kPerfSpanPresent] + mean[kPerfSpanUploads]);
        other = std::max(other, 0.0);
    }
    const float frame50 = perf_percentile(s.frame_ms, 0.5f);
    const float frame99 = perf_percentile(s.frame_ms, 0.99f);
    const float cpu50 = perf_percentile(s.cpu_ms, 0.5f);
    const float cpu99 = perf_percentile(s.cpu_ms, 0.99f);
    const float step50 = perf_percentile(s.step_us, 0.5f);
    const float step99 = perf_percentile(s.step_us, 0.99f);
    char line[1024];
    // The arguments must follow the order of the text's placeholders. The floor of 1e-9 seconds
    // avoids dividing by zero for a period of no length, and the step count is the size of the
    // sample list, so it stops at 16384.
    std::snprintf(
        line, sizeof line,
        "perf: %d frames in %.1fs (%.0f/s), frame p50 %.2f p99 %.2f ms, cpu p50 %.2f p99 %.2f ms; "
        "%d steps, world p50 %.0f p99 %.0f us; a frame ms: steps %.2f menus %.2f hud %.2f ui %.2f "
        "scene %.2f record %.2f present %.2f other %.2f, blocked fence %.2f acquire %.2f uploads "
        "%.2f, effects %.2f of steps and scene; %s; made %d pipelines (%.1f ms) %d sets, %d uploads %.1f KB; "
        "%s",
        n, secs, n / std::max(secs, 1e-9), double(frame50), double(frame99), double(cpu50), double(cpu99),
        int(s.step_us.size()), double(step50), double(step99), mean[kPerfSpanSteps], mean[kPerfSpanMenus],
        mean[kPerfSpanHud], mean[kPerfSpanUi], mean[kPerfSpanScene], mean[kPerfSpanRecord],
        mean[kPerfSpanPresent], other, mean[kPerfSpanFence], mean[kPerfSpanAcquire], mean[kPerfSpanUploads],
        mean[kPerfSpanEffects], gpu, s.pipelines, double(s.pipeline_ns) * 1e-6, s.sets, s.uploads,
        double(s.upload_bytes) / 1024.0, s.swapchain.c_str());
    return line;
}

void perf_report(std::uint64_t now)
{
    PerfState& s = perf_state();
    SDL_Log("%s", perf_report_line(s, now).c_str());
    // The line is built before this clearing. The interval, the swapchain text and
    // previous_frame_start are kept, so the next frame still gets a valid frame_ms sample.
    for (std::uint64_t& total : s.span_totals)
        total = 0;
    s.frames = 0;
    s.cpu_total_ms = 0.0;
    for (double& total : s.gpu_pass_totals)
        total = 0.0;
    s.gpu_samples = 0;
    s.pipelines = 0;
    s.pipeline_ns = 0;
    s.sets = 0;
    s.uploads = 0;
    s.upload_bytes = 0;
    // clear() keeps the capacity, so the next period refills the lists without allocating up to
    // their earlier size.
    for (std::vector<float>* list : {&s.frame_ms, &s.cpu_ms, &s.step_us, &s.gpu_ms})
        list->clear();
    s.period_start = now;
}

void perf_report_final()
{
    const PerfState& s = perf_state();
    // Before any frame has closed, frames is 0 and period_start is not set, and the minimum keeps
    // that case out too.
    if (s.interval > 0.0 && s.frames >= kFinalReportFrames)
        perf_report(perf_now_ns());
}
