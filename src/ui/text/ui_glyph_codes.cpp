/*
 * Cuts a fixed-length glyph field at its first negative code or at max codes, whichever comes
 * first, and closes it with -1.
 */
#include "ui/text/ui_glyph_codes.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNameCodes = 9;

} // namespace

std::vector<std::int16_t> codes_from_field(std::span<const std::int16_t> codes, std::int32_t max)
{
    std::vector<std::int16_t> out;
    // Raising a negative max to 0 keeps the cast from giving a huge size.
    out.reserve(std::min<std::size_t>(codes.size(), std::size_t(std::max(max, 0))) + 1);
    for (std::size_t i = 0; i < codes.size() && std::int64_t(i) < max; ++i) {
        if (codes[i] < 0)
            break;
        out.push_back(codes[i]);
    }
    out.push_back(kGlyphEnd);
    return out;
}

std::vector<std::int16_t> codes_from_name(std::span<const std::int16_t> codes)
{
    return codes_from_field(codes, kNameCodes);
}
