#pragma once

#include <cstdint>

// The report system's clock in nanoseconds: SDL's ticks unless a test sets its own.
using ReportClock = std::uint64_t (*)();

void set_report_clock(ReportClock clock);
std::uint64_t report_clock_ns();
