#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kEndingShots = 0x242E90;
inline constexpr std::uint32_t kEndingShotSize = 52;
inline constexpr std::int32_t kEndingShotCount = 11; // states 0x8 to 0x12
inline constexpr std::uint32_t kEndingFirstState = 8;
inline constexpr std::uint32_t kEndingBeeps = 0x1B5B14;
inline constexpr int kEndingMaxBeeps = 32;
inline constexpr std::uint32_t kEndingRouteSpeeds = 0x21C66C;
inline constexpr std::int32_t kEndingRouteSpeedCount = 7;

// The text of tables/scene_ending.sexp: the in-engine ending's shots as stored, its beep
// list (with the -1 that ends it) and the route speeds.
std::string ending_shots_text(const XbeImage& xbe);

bool write_ending_shots(TablesContext& context);

} // namespace extract
