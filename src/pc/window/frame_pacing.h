#pragma once

#include <cstdint>

struct FrameClock;
struct PcSettings;

// End of a frame: records its start for the renderer's timing, measures the frame
// rate, fires a pending window-size save, then (outside capture runs) waits until the
// frame's budget from frame_start_ns has passed. Both the start and the wait are on the
// frame loop's clock. refresh_floor: also no faster than the display refreshes while
// vsync is off (menus and paused fights).
void frame_limit_wait(PcSettings& settings, const FrameClock& clock, std::uint64_t frame_start_ns,
                      bool capture_run, bool refresh_floor);
// The frame's budget in seconds, without waiting.
double frame_budget(const PcSettings& settings, bool refresh_floor);
// The window's display's rate in Hz; 60 when unknown or below 20.
double display_refresh_rate(const PcSettings& settings);
// The frame-rate measure of one frame ending at now_ns.
void frame_rate_count(PcSettings& settings, std::uint64_t now_ns);
