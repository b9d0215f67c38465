#pragma once

#include <cstdint>

// The front-end updates at which the developer switches act; -1 when unset.
struct ReportDevSwitches {
    std::int32_t report = -1; // GRAVELSTORM_DEV_REPORT: queue a report
    std::int32_t open = -1;   // GRAVELSTORM_DEV_REPORT_OPEN: open the note screen
    std::int32_t crash = -1;  // GRAVELSTORM_DEV_CRASH: crash the game
};

// A switch's value: the variable's text read base 10 with strtol; -1 when unset.
std::int32_t report_dev_switch_value(const char* text);
// The switches, read from the environment once per process unless a test put its own.
const ReportDevSwitches& report_dev_switches();
// Puts switches in place until the next call; null goes back to the environment's.
void set_report_dev_switches(const ReportDevSwitches* switches);
