#include "extract/tables/table_strings.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t table_strings_replacement = 0xFFFD;

// Writes the code point's UTF-8 at out and returns the end.
char* table_strings_put_utf8(char* out, std::uint32_t code_point)
{
    if (code_point < 0x80) {
        *out++ = static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code_point >> 6));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code_point >> 12));
        *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | ((code_point >> 18) & 0x07));
        *out++ = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return out;
}

bool table_strings_is_lead(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A damaged font table can map a code to a surrogate, which UTF-8 cannot carry.
bool table_strings_encodable(std::uint32_t code_point)
{
    return code_point <= 0x10FFFF && (code_point < 0xD800 || code_point > 0xDFFF);
}

} // namespace

std::string sjis_to_utf8(TablesContext& context, std::string_view sjis)
{
    // No byte makes more than three: a single byte at most U+FFFD, a pair at most four.
    std::string out(sjis.size() * 3, '\0');
    char* at = out.data();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sjis.data());
    const std::size_t size = sjis.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t byte = bytes[i];
        if (byte < 0x80) {
            *at++ = static_cast<char>(byte);
            i += 1;
        } else if (byte >= 0xA1 && byte <= 0xDF) {
            at = table_strings_put_utf8(at, 0xFEC0u + byte);
            i += 1;
        } else if (table_strings_is_lead(byte) && i + 1 < size) {
            const auto code = static_cast<std::uint16_t>(byte << 8 | bytes[i + 1]);
            const auto found = context.cp932_map.find(code);
            if (found != context.cp932_map.end() && table_strings_encodable(found->second)) {
                at = table_strings_put_utf8(at, found->second);
            } else {
                SDL_Log("tables: no Unicode for Shift-JIS %04X", code);
                at = table_strings_put_utf8(at, table_strings_replacement);
                context.no_unicode_count += 1;
            }
            i += 2;
        } else {
            at = table_strings_put_utf8(at, table_strings_replacement);
            context.no_unicode_count += 1;
            i += 1;
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

std::string xbe_string_utf8(TablesContext& context, std::uint32_t address)
{
    if (address == 0)
        return std::string();
    return sjis_to_utf8(context, xbe_read_cstring(context.xbe, address));
}

std::string xbe_string_field(TablesContext& context, std::uint32_t address)
{
    if (address == 0)
        return "nil";
    return bsexp::sexp_quote_string(xbe_string_utf8(context, address));
}

std::string xbe_fixed_string_field(TablesContext& context, std::uint32_t address, std::int32_t count)
{
    std::string bytes;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::uint8_t byte = xbe_read_u8(context.xbe, address + static_cast<std::uint32_t>(k));
        if (byte == 0)
            break;
        bytes += static_cast<char>(byte);
    }
    return bsexp::sexp_quote_string(sjis_to_utf8(context, bytes));
}

} // namespace extract
