/*
 * Reads the game's 16-bit text codes from the executable and turns them into script text.
 * xbe_read_glyph_string gathers the codes up to the end mark, decode_event_text maps them to
 * characters and brace markers, and flatten_event_text makes a one-line form of such a text. No
 * state is kept between calls.
 */
#include "extract/text/event_text.h"

#include <cstdio>

#include "extract/text/glyph_map.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

constexpr std::uint16_t event_text_end = 0xFFFF;
constexpr std::size_t event_text_max_codes = 8192;

void event_text_append(std::string& out, const char* format, long long value)
{
    // The longest marker made here, {glyph:32767}, has 13 characters, so 32 leaves room. The
    // format must take exactly one long long.
    char marker[32];
    std::snprintf(marker, sizeof marker, format, value);
    out += marker;
}

} // namespace

std::vector<std::uint16_t> xbe_read_glyph_string(const XbeImage& xbe, std::uint32_t address)
{
    std::vector<std::uint16_t> codes;
    for (;;) {
        std::uint8_t raw[2];
        if (!xbe_read_at(xbe, address, raw, sizeof raw))
            return {};
        // Low byte first: the bytes 34 12 give 0x1234.
        const auto code = static_cast<std::uint16_t>(raw[0] | raw[1] << 8);
        if (code == event_text_end)
            return codes;
        codes.push_back(code);
        address += 2;
        // Checked after the push, so the longest string accepted has 8191 codes before its end.
        if (codes.size() == event_text_max_codes)
            return {};
    }
}

std::string decode_event_text(const GlyphMap& map, const std::vector<std::uint16_t>& codes)
{
    std::string out;
    for (const std::uint16_t code : codes) {
        if (code < 0x8000) {
            if (code < map.glyphs.size())
                out += map.glyphs[code].text;
            else
                event_text_append(out, "{glyph:%lld}", code);
        } else if (code <= 0xFFED || code == 0xFFFF) {
            // The code is written as a signed number: 0xFFED gives {ctl:-19}. 0xFFFF is caught
            // here so that it can't reach the switch below, whose default stands for 0xFFFE alone.
            event_text_append(out, "{ctl:%lld}", static_cast<std::int16_t>(code));
        } else if (code <= 0xFFF6) {
            char marker[16];
            // The colour index counts down from 0xFFF6: code 0xFFF4 takes index 2 and gives
            // {c:ffee88ee}.
            std::snprintf(marker, sizeof marker, "{c:%08x}",
                          static_cast<unsigned>(event_text_colours[0xFFF6 - code]));
            out += marker;
        } else {
            switch (code) {
            case 0xFFF7:
                out += "{c}";
                break;
            case 0xFFF8:
                out += "{speaker-b}";
                break;
            case 0xFFF9:
                out += "{speaker-a}";
                break;
            case 0xFFFA:
                out += "{chip}";
                break;
            case 0xFFFB:
                out += "{player}";
                break;
            case 0xFFFC:
                out += "{press}";
                break;
            case 0xFFFD:
                out += "{mark-reset}";
                break;
            default: // 0xFFFE, the line break
                out.push_back('\n');
                break;
            }
        }
    }
    return out;
}

std::string flatten_event_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<std::uint8_t>(text[i]);
        // Three lead bytes can begin a character replaced below: EF for full-width ASCII, E3 for
        // the ideographic space, E2 for U+2019. Other characters but the newline are copied byte
        // by byte and come out unchanged.
        if (i + 3 <= text.size() && (b0 == 0xEF || b0 == 0xE3 || b0 == 0xE2)) {
            const auto b1 = static_cast<std::uint8_t>(text[i + 1]);
            const auto b2 = static_cast<std::uint8_t>(text[i + 2]);
            const bool continued = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80;
            const std::uint32_t cp = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
            if (continued && cp >= 0xFF01 && cp <= 0xFF5E) {
                // EF BC A1 is U+FF21, and less 0xFEE0 that is 0x41, the letter A.
                out.push_back(static_cast<char>(cp - 0xFEE0));
                i += 3;
                continue;
            }
            if (continued && cp == 0x3000) {
                out.push_back(' ');
                i += 3;
                continue;
            }
            if (continued && cp == 0x2019) {
                out.push_back('\'');
                i += 3;
                continue;
            }
        }
        if (b0 == '\n')
            out += " / ";
        else
            out.push_back(static_cast<char>(b0));
        ++i;
    }
    return out;
}

std::string make_text_id(std::string_view name, std::int32_t number)
{
    std::string id(name);
    id.push_back('.');
    id += std::to_string(number);
    return id;
}

} // namespace extract
