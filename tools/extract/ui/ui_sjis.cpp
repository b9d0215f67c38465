/*
 * Decodes Shift-JIS text from the executable into UTF-8 and quotes it for S-expression output.
 * xbe_read_text gathers the raw bytes and passes them through sjis_to_unicode_cp932 before
 * quoting. The first decode fills the caller's map and later ones reuse it, so a map must stay
 * with one executable.
 */
#include "extract/ui/ui_sjis.h"

#include <SDL3/SDL_stdinc.h>

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "extract/tables/cp932_map.h"
#include "extract/text/iconv_utf8.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr char kUiReplacement[] = "\xEF\xBF\xBD";

// Writes three bytes at most, so the point must be below 0x10000. U+3042 becomes E3 81 82.
void ui_append_utf8(std::string& out, std::uint32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The gap between the two ranges holds the single-byte katakana, A1 to DF.
bool ui_is_lead(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

std::string sjis_to_unicode_cp932(const XbeImage& xbe, UiSjisMap& map, std::string_view bytes)
{
    if (!map.filled) {
        fill_cp932_map(xbe, map.codes);
        map.filled = true;
    }
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else if (byte >= 0xA1 && byte <= 0xDF) {
            // Shifts the single-byte katakana to the halfwidth block at U+FF61: 0xB1 + 0xFEC0 =
            // 0xFF71.
            ui_append_utf8(out, byte + 0xFEC0u);
            ++i;
        } else if (ui_is_lead(byte) && i + 1 < bytes.size()) {
            const auto trail = static_cast<std::uint8_t>(bytes[i + 1]);
            // The map's key has the lead byte high: 82 A0 is looked up as 0x82A0.
            const auto code = static_cast<std::uint16_t>(byte << 8 | trail);
            const auto found = map.codes.find(code);
            if (found != map.codes.end()) {
                ui_append_utf8(out, found->second);
            } else {
                const char pair[3] = {static_cast<char>(byte), static_cast<char>(trail), 0};
                char* converted = iconv_to_utf8_sdl("CP932", pair, 3);
                if (converted != nullptr && converted[0] != '\0') {
                    out += converted;
                } else {
                    SDL_Log("ui: no Unicode for Shift-JIS %04X", code);
                    out += kUiReplacement;
                }
                // Freed after the append has copied it, and on the failure path too, where it may
                // be null or empty.
                SDL_free(converted);
            }
            i += 2;
        } else {
            // A lead byte at the very end also lands here, having no trail byte. Only one byte is
            // skipped, so decoding resumes at the next.
            out += kUiReplacement;
            ++i;
        }
    }
    return out;
}

// A limit of n that splits a pair leaves a lone lead byte, which decodes to U+FFFD.
std::string xbe_read_text(const XbeImage& xbe, UiSjisMap& map, std::uint32_t address, std::int32_t n)
{
    std::string bytes;
    for (std::int32_t k = 0; k < n; ++k) {
        const std::uint8_t byte = xbe_read_u8(xbe, address + static_cast<std::uint32_t>(k));
        if (byte == 0)
            break;
        bytes += static_cast<char>(byte);
    }
    return bsexp::sexp_quote_string(sjis_to_unicode_cp932(xbe, map, bytes));
}

} // namespace extract
