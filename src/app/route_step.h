#pragma once

#include <cstdint>
#include <string>

// One step line of a route file.
struct RouteStep {
    std::int32_t state = -1; // the front-end state it runs in; -1 any
    std::int32_t wait = 0;   // updates to spend in that state first
    std::string action;      // exactly as written
    std::string label;       // file name without folders, ":" and the line number
};
