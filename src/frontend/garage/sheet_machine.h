#pragma once

#include <array>
#include <cstdint>

#include "tables/resolved_build.h"

// The machine the machine sheet screen shows, filled by the screen that opens it: its parts
// and the machine's and the chip's names in nine name codes each (-1 after the last letter).
struct SpecMachine {
    static constexpr int kNameCodes = 9;

    ResolvedBuild build;
    std::array<std::int16_t, kNameCodes> name = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int16_t, kNameCodes> chip_name = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};
