#include "base/glyph_codes.h"

namespace {

// Lenient UTF-8: continuation bytes are taken whatever their form, and a sequence cut
// short by the end of the text keeps the bits gathered so far.
uint32_t next_code_point(std::string_view text, size_t& pos)
{
    const uint8_t lead = uint8_t(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuation = 3;
    uint32_t value = lead & 0x07u;
    if (lead < 0xe0) {
        continuation = 1;
        value = lead & 0x1fu;
    } else if (lead < 0xf0) {
        continuation = 2;
        value = lead & 0x0fu;
    }
    for (int i = 0; i < continuation && pos < text.size(); ++i) {
        value = value * 64 + (uint8_t(text[pos++]) & 0x3fu);
    }
    return value;
}

} // namespace

std::vector<std::int16_t> glyph_codes(const std::map<std::uint32_t, std::uint16_t>& glyphs,
                                      std::string_view text)
{
    std::vector<int16_t> codes;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos;
            codes.push_back(kGlyphLineBreak);
            continue;
        }
        const uint32_t code_point = next_code_point(text, pos);
        const auto found = glyphs.find(code_point);
        codes.push_back(found == glyphs.end() ? int16_t(0) : int16_t(found->second));
    }
    while (!codes.empty() && codes.back() == kGlyphEnd) {
        codes.pop_back();
    }
    return codes;
}
