#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The developer entry variable: the decimal number of a roster loadout that the
// game start forces into the player's entrant.
constexpr const char* kDevEntryVariable = "GRAVELSTORM_DEV_ENTRY";

// The whole text must be a decimal number naming one of `loadouts` rows; anything
// else gives none, with the reason in error. Null text (unset) gives none, no error.
std::optional<std::int32_t> parse_dev_entry(const char* text, std::size_t loadouts, std::string& error);
