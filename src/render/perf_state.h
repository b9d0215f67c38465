#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the frames go: span slots per frame and per period, sample lists, counters and the
// swapchain text. One per process, made on first use; every caller runs on the main thread.
struct PerfState {
    static constexpr int kSpanSlots = 12;
    static constexpr std::size_t kSamplesReserved = 4096;
    static constexpr std::size_t kSampleLimit = 16383; // a list takes samples while it holds at most this
    static constexpr int kGpuPasses = 5;               // scene, composite, 2d, gamma, blit

    double interval = 10.0; // seconds between reports; 0: no reports
    std::uint8_t first_frame = 0;
    std::uint64_t period_start = 0;
    std::uint64_t previous_frame_start = 0;
    std::uint64_t spans[kSpanSlots] = {};       // this frame's, ns
    std::uint64_t span_totals[kSpanSlots] = {}; // this period's, ns
    std::int32_t frames = 0;
    std::vector<float> frame_ms;
    std::vector<float> cpu_ms;
    std::vector<float> step_us;
    std::vector<float> gpu_ms;
    double cpu_total_ms = 0.0;
    double gpu_pass_totals[kGpuPasses] = {};
    std::int32_t gpu_samples = 0;
    std::int32_t pipelines = 0;
    std::uint64_t pipeline_ns = 0;
    std::int32_t sets = 0;
    std::int32_t uploads = 0;
    std::uint64_t upload_bytes = 0;
    std::string swapchain = "swapchain ?";
};

// The span slots, by what adds to them.
inline constexpr std::uint8_t kPerfSpanSteps = 0;
// The fight effects' step update and drawing; they run inside the steps and scene spans, so
// the report shows their share of those and leaves them out of "other".
inline constexpr std::uint8_t kPerfSpanEffects = 1;
inline constexpr std::uint8_t kPerfSpanMenus = 2;
inline constexpr std::uint8_t kPerfSpanHud = 3;
inline constexpr std::uint8_t kPerfSpanUi = 4;
inline constexpr std::uint8_t kPerfSpanScene = 5;
inline constexpr std::uint8_t kPerfSpanFence = 6;
inline constexpr std::uint8_t kPerfSpanUploads = 7;
inline constexpr std::uint8_t kPerfSpanAcquire = 8;
inline constexpr std::uint8_t kPerfSpanRecord = 9;
inline constexpr std::uint8_t kPerfSpanPresent = 10;
inline constexpr std::uint8_t kPerfSpanCapture = 11;

// SDL's monotonic clock in nanoseconds.
std::uint64_t perf_now_ns();
PerfState& perf_state();
// The report interval GRAVELSTORM_PERF asks for: 10 s when unset, the value when above 0,
// otherwise 0 (no reports).
double perf_interval_from(const char* value);

void perf_add_span(std::uint8_t slot, std::uint64_t ns); // slots past the last are dropped
void perf_add_pipeline(std::uint64_t ns);
void perf_add_set();
void perf_add_upload(std::uint64_t bytes);
// One world step's duration: ns times 0.001 as a microsecond sample.
void perf_add_step_sample(std::uint64_t ns);
void perf_add_gpu_sample(float scene, float composite, float sprites, float gamma, float blit);
// Closes the frame that began at frame_start_ns; the frame cap calls it once a frame.
void perf_frame_end(std::uint64_t frame_start_ns);
// Logs "load: %s in %.1f ms" with the time since start_ns (perf_now_ns).
void perf_log_load(const char* name, std::uint64_t start_ns);
// Keeps and logs the swapchain description ("render: swapchain %s").
void perf_log_swapchain(int in_flight, const char* present_mode, int images, int width, int height,
                        int target_width, int target_height);
// The "perf: " line of the period that ends at now.
std::string perf_report_line(PerfState& state, std::uint64_t now);
// Logs the report and starts a new period.
void perf_report(std::uint64_t now);
// At teardown: one more report when reports are on and the period has at least 30 frames.
void perf_report_final();
// The element a full ascending sort would put at min(n - 1, n * p); reorders the list. 0 when empty.
float perf_percentile(std::vector<float>& list, float p);
