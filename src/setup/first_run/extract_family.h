#pragma once

#include <cstdint>

#include "setup/extract_run.h"

// One row of the family table.
struct ExtractFamily {
    const char* name;      // also the base name of its manifest file
    const char* label;     // the display group of the progress line
    ExtractRun run;        // the family's work
    std::int32_t weight;   // share of the bar, relative to the chosen rows' sum
    std::int32_t expected; // assets the family is expected to count; 0: the bar waits for its end
};
