#include "extract/tables/cp932_map.h"

namespace extract {

void build_cp932_map(TablesContext& context)
{
    for (std::int32_t k = 0; k < font_order_count; ++k) {
        const std::uint32_t at = font_sjis_order_va + 2 * static_cast<std::uint32_t>(k);
        const std::uint8_t lead = xbe_read_u8(context.xbe, at);
        const std::uint8_t trail = xbe_read_u8(context.xbe, at + 1);
        const std::uint16_t code_point = xbe_read_u16(context.xbe, at + font_unicode_order_offset);
        if (code_point == 0)
            continue;
        context.cp932_map.try_emplace(static_cast<std::uint16_t>(lead << 8 | trail), code_point);
    }
    context.cp932_map.try_emplace(cp932_apostrophe_code, cp932_apostrophe_point);
}

} // namespace extract
