/*
 * Builds a map from two-byte Shift-JIS codes to Unicode code points out of the executable's paired
 * font tables, then adds one fixed pair as a fallback.
 */
#include "extract/tables/cp932_map.h"

namespace extract {

void fill_cp932_map(const XbeImage& xbe, std::unordered_map<std::uint16_t, std::uint32_t>& map)
{
    for (std::int32_t k = 0; k < font_order_count; ++k) {
        const std::uint32_t at = font_sjis_order_va + 2 * static_cast<std::uint32_t>(k);
        const std::uint8_t lead = xbe_read_u8(xbe, at);
        const std::uint8_t trail = xbe_read_u8(xbe, at + 1);
        const std::uint16_t code_point = xbe_read_u16(xbe, at + font_unicode_order_offset);
        if (code_point == 0)
            continue;
        // The lead byte is stored first, so bytes 0x82 and 0xA0 make the key 0x82A0. Codes already
        // in the map when the call starts are kept too.
        map.try_emplace(static_cast<std::uint16_t>(lead << 8 | trail), code_point);
    }
    map.try_emplace(cp932_apostrophe_code, cp932_apostrophe_point);
}

void build_cp932_map(TablesContext& context)
{
    fill_cp932_map(context.xbe, context.cp932_map);
}

} // namespace extract
