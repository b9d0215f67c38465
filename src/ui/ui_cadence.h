#pragma once

#include <cstdint>

// The menu clock's 60 Hz ticks per update at a cadence: 60 / cadence with the cadence taken
// as 1..60, so a table's 0 does not divide by zero and one above 60 does not stop the clock.
inline std::int32_t ui_cadence_ticks(std::int32_t cadence)
{
    const std::int32_t c = cadence < 1 ? 1 : (cadence > 60 ? 60 : cadence);
    return 60 / c;
}

// A fraction of a second in whole updates at a cadence, int(cadence x seconds), at least 1:
// the menus divide by such spans, and at the lowest cadences several would be 0.
inline std::int32_t ui_cadence_span(std::int32_t cadence, double seconds)
{
    const auto n = static_cast<std::int32_t>(static_cast<double>(cadence) * seconds);
    return n < 1 ? 1 : n;
}
