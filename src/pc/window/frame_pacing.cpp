/*
 * Closes each frame of the loop: it measures the frame rate, saves settings once half a second has
 * passed since the last resize, and waits out the rest of the frame's budget. The counters and the
 * pending save live in PcSettings, and their ticks must come from the same clock.
 */
#include "pc/window/frame_pacing.h"

#include <SDL3/SDL_video.h>

#include <cmath>

#include "pc/settings/pc_settings.h"
#include "pc/window/frame_clock.h"
#include "render/perf_state.h"

namespace {

constexpr double kUncappedBudgetS = 0.002; // at most 500 frames a second
// Compared with a strict >, so exactly 500000000 ns already passes.
constexpr std::uint64_t kHalfSecondNs = 499999999;
constexpr double kFallbackRefreshHz = 60.0;
constexpr double kLowestTrustedRefreshHz = 20.0;

} // namespace

double display_refresh_rate(const PcSettings& settings)
{
    const SDL_DisplayID display =
        settings.window != nullptr ? SDL_GetDisplayForWindow(settings.window) : SDL_GetPrimaryDisplay();
    const SDL_DisplayMode* mode = display != 0 ? SDL_GetCurrentDisplayMode(display) : nullptr;
    if (mode == nullptr)
        return kFallbackRefreshHz;
    // The fraction is preferred for its precision: 60000/1001 gives 59.94.
    const double rate = mode->refresh_rate_numerator > 0 && mode->refresh_rate_denominator > 0
                            ? double(mode->refresh_rate_numerator) / double(mode->refresh_rate_denominator)
                            : double(mode->refresh_rate);
    return rate >= kLowestTrustedRefreshHz ? rate : kFallbackRefreshHz;
}

double frame_budget(const PcSettings& settings, bool refresh_floor)
{
    const std::int32_t cap = settings.values.frame_cap;
    double budget = cap > 0 ? 1.0 / double(cap) : kUncappedBudgetS;
    // The longer budget wins: a cap of 144 on a 60 Hz display gives 1/60 s, while a cap of 30
    // keeps 1/30 s.
    if (refresh_floor && !settings.values.video.vsync) {
        const double floor = 1.0 / display_refresh_rate(settings);
        if (floor > budget)
            budget = floor;
    }
    return budget;
}

void frame_rate_count(PcSettings& settings, std::uint64_t now_ns)
{
    settings.fps_frames += 1;
    // A start of 0 means no window is open yet, so this frame opens one and isn't counted. Later,
    // 30 frames over 0.5 s give 60.
    if (settings.fps_window_start_ns == 0) {
        settings.fps_window_start_ns = now_ns;
        settings.fps_frames = 0;
    } else if (now_ns - settings.fps_window_start_ns > kHalfSecondNs) {
        settings.measured_fps = static_cast<std::int32_t>(
            std::round(double(settings.fps_frames) * 1e9 / double(now_ns - settings.fps_window_start_ns)));
        settings.fps_window_start_ns = now_ns;
        settings.fps_frames = 0;
    }
}

void frame_limit_wait(PcSettings& settings, const FrameClock& clock, std::uint64_t frame_start_ns,
                      bool capture_run, bool refresh_floor)
{
    perf_frame_end(frame_start_ns);
    const std::uint64_t now = clock.now();
    frame_rate_count(settings, now);
    if (settings.pending_save_ns != 0 && now - settings.pending_save_ns > kHalfSecondNs) {
        // Cleared first, so one resize leads to one save.
        settings.pending_save_ns = 0;
        save_pc_settings(settings);
    }
    if (capture_run)
        return;
    const std::uint64_t deadline =
        frame_start_ns + static_cast<std::uint64_t>(frame_budget(settings, refresh_floor) * 1e9);
    // Read again, so time spent saving comes off the wait. The test also keeps the unsigned
    // subtraction from wrapping.
    const std::uint64_t later = clock.now();
    if (later < deadline)
        clock.wait(deadline - later);
}
