#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "setup/xbe_image.h"

namespace extract {

// The menu family's Shift-JIS map (lead byte high to a code point), held by one run and
// filled from that run's executable on first use, so a later run never sees a stale map.
struct UiSjisMap {
    std::unordered_map<std::uint16_t, std::uint32_t> codes;
    bool filled = false;
};

// Shift-JIS menu text to UTF-8: the font's map first, then CP932; a pair neither knows is
// reported ("ui: no Unicode for Shift-JIS %04X") and becomes U+FFFD, as does any byte that
// can't start a character.
std::string sjis_to_unicode_cp932(const XbeImage& xbe, UiSjisMap& map, std::string_view bytes);

// At most n bytes at the address, up to the first NUL, converted and quoted.
std::string xbe_read_text(const XbeImage& xbe, UiSjisMap& map, std::uint32_t address, std::int32_t n);

} // namespace extract
