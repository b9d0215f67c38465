/*
 * Holds the report clock in one atomic function pointer that starts as SDL's ticks; passing null
 * restores them.
 */
#include "report/report_clock.h"

#include <atomic>

#include <SDL3/SDL_timer.h>

namespace {

std::uint64_t sdl_ticks()
{
    return SDL_GetTicksNS();
}

std::atomic<ReportClock> current_clock{&sdl_ticks};

} // namespace

void set_report_clock(ReportClock clock)
{
    current_clock.store(clock != nullptr ? clock : &sdl_ticks);
}

std::uint64_t report_clock_ns()
{
    return current_clock.load()();
}
