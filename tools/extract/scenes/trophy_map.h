#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kTrophyMap = 0x249D28; // (tournament, trophy) pairs
inline constexpr int kTrophyMapMaxPairs = 64;

// The text of tables/trophies.sexp: the pairs up to the first (-1, -1), which is not
// written, on one line; pairs gets how many were written.
std::string trophy_map_text(const XbeImage& xbe, std::int32_t& pairs);

bool write_trophy_map(TablesContext& context);

} // namespace extract
