#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameDisc;

namespace extract {

// The names scripts show portraits and backgrounds under, from the assets the executable's
// portrait and background tables point at.
struct ScriptNames {
    std::vector<std::string> actors;      // 28, the portrait table's order
    std::vector<std::string> backgrounds; // 6
};

inline constexpr std::int32_t script_actor_count = 28;
inline constexpr std::int32_t script_background_count = 6;

// An asset's name without folder, extension, a "_tex" ending or a "talk_", "mht" or "sht"
// prefix part; its number when nothing is left or it is not in the catalogue.
std::string asset_short_name(const GameDisc& disc, std::int32_t asset);

ScriptNames read_script_names(const GameDisc& disc);

} // namespace extract
