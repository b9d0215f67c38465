#pragma once

#include <cstdint>

// The effects' developer switches: GRAVELSTORM_FX_TRACE (set: trace lines on standard
// output) and GRAVELSTORM_FX (a test spawner "set,period,distance,scale", a fifth field
// forcing the overlay seat). Nothing changes them during a run, so a fight reads them once.
struct FxSwitches {
    bool read = false; // taken from the environment for this fight
    bool trace = false;
    bool spawner = false; // GRAVELSTORM_FX is set
    // The spawner's fields; missing or unreadable ones keep these.
    std::int32_t set = -1;
    std::int32_t period = 45;
    float distance = 8.0f;
    float scale = 1.0f;
    // All five fields read with a negative set: the overlay seat is forced.
    bool seat_forced = false;
    std::int32_t seat = -1;

    friend bool operator==(const FxSwitches&, const FxSwitches&) = default;
};

// The switches of those two values (null: not set).
FxSwitches fx_switches_parse(const char* fx, const char* trace);
// The switches of the process environment.
FxSwitches fx_switches_from_environment();
