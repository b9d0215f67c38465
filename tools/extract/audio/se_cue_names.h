#pragma once

#include <cstdint>
#include <span>

namespace extract {

// The name the game's code gives one cue of one bank, and whether its caller loops it.
struct SeCueName {
    std::int32_t bank = 0;
    std::int32_t cue = 0;
    const char* name = "";
    bool looped = false;
};

// Every named cue, bank by bank; no (bank, cue) pair twice.
std::span<const SeCueName> se_cue_names();

// The row of that bank's cue, or null for a cue without a name.
const SeCueName* find_se_cue_name(std::int32_t bank, std::uint32_t cue);

} // namespace extract
