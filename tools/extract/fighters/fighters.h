#pragma once

// The fighters family: tables/fighter_assets.sexp, the asset ids and executable tables a
// fighter is assembled from, with the weapon blocks, written whole on every run.

#include <cstdint>
#include <string>

#include "setup/game_disc.h"

namespace extract {

// The CP932 name at the address as a quoted UTF-8 string (bytes that don't convert are
// kept); "\"\"" for address 0.
std::string xbe_quoted_name(const XbeImage& xbe, std::uint32_t address);
// count signed words 4 bytes apart, each as a blank and its decimal text.
std::string xbe_i32_values(const XbeImage& xbe, std::uint32_t address, std::uint32_t count);
// count unsigned words 4 bytes apart, each as a blank and "0x%x".
std::string xbe_hex_values(const XbeImage& xbe, std::uint32_t address, std::uint32_t count);

// The whole file text, from the executable's tables and the copy's assets.
std::string fighter_assets_text(const GameDisc& disc);

} // namespace extract
