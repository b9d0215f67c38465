#pragma once

#include <cstdint>

// Totals of one cook run.
struct CookReport {
    int plan_packs = 0; // packs in the plan, listed or not
    int packs = 0;
    int textures = 0;
    std::uint64_t bytes = 0;
    double seconds = 0.0;
};
