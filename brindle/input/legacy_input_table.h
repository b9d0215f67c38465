#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "brindle/api/resolved_input.h"

// The older flat numbering of buttons that codes without the encoded flag still use (the
// game's default binds are written in it): numbers 0 to 131, each a key (SDL scancode),
// a mouse button (SDL button mask) or a gamepad button (SDL gamepad button), on any
// device of its kind.
inline constexpr std::size_t kLegacyInputCount = 132;

const std::array<ResolvedInput, kLegacyInputCount>& legacy_input_table();

// The entry of a legacy number; nothing for a number outside the table.
std::optional<ResolvedInput> find_legacy_input(std::int64_t number);
