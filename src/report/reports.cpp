#include "report/reports.h"

#include <atomic>
#include <cstdint>

#include <SDL3/SDL_timer.h>

// No endpoint and no consent yet: reports stay off.

void reports_init(int argc, const char* const* argv, bool quiet)
{
    (void)argc;
    (void)argv;
    (void)quiet;
}

void report_set_gpu_text(const std::string& text)
{
    (void)text;
}

bool queue_report(const std::string& kind, const std::string& message, const std::string& detail,
                  const std::vector<std::string>& extras)
{
    (void)kind;
    (void)message;
    (void)detail;
    (void)extras;
    return false;
}

void mark_clean_exit()
{
}

namespace {

std::atomic<std::uint64_t> last_frame_ns{0};
std::atomic<std::uint64_t> frame_allowance_ns{0}; // extra time of the current frame

} // namespace

void frame_heartbeat()
{
    last_frame_ns.store(SDL_GetTicksNS(), std::memory_order_relaxed);
    frame_allowance_ns.store(0, std::memory_order_relaxed);
}

void watchdog_allow(double seconds)
{
    if (seconds > 0.0)
        frame_allowance_ns.fetch_add(std::uint64_t(seconds * 1e9), std::memory_order_relaxed);
}

std::string report_shot_request(FrontEnd& front_end)
{
    // No report screen yet, so nothing ever waits for a screenshot.
    (void)front_end;
    return {};
}
