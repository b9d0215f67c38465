#pragma once

#include <cstdint>
#include <unordered_map>

#include "extract/tables/tables_context.h"

namespace extract {

// The game font's glyph-order tables: element k of both describes the same glyph.
inline constexpr std::uint32_t font_sjis_order_va = 0x27DE38;
inline constexpr std::uint32_t font_unicode_order_offset = 0x11F8; // the second table, after the first
inline constexpr std::int32_t font_order_count = 2222;
// The one code the font tables may lack that table text uses.
inline constexpr std::uint16_t cp932_apostrophe_code = 0xFA56;
inline constexpr std::uint32_t cp932_apostrophe_point = 0xFF07;

// Fills the map from the font tables: a code point of 0 adds nothing, the first element of
// a code wins, then 0xFA56 maps to U+FF07 unless the tables gave it. Table text and menu
// text share this rule.
void fill_cp932_map(const XbeImage& xbe, std::unordered_map<std::uint16_t, std::uint32_t>& map);

// Fills the context's cp932_map by fill_cp932_map.
void build_cp932_map(TablesContext& context);

} // namespace extract
