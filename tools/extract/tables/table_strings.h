#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extract/tables/tables_context.h"

namespace extract {

// The game's Shift-JIS as UTF-8 through the context's map. Half-width katakana convert
// without it, 0x5C stays the backslash. An unknown two-byte code prints one line and a stray
// byte none; both become U+FFFD and count in no_unicode_count.
std::string sjis_to_utf8(TablesContext& context, std::string_view sjis);

// The zero-terminated string at the address as UTF-8; "" for address 0.
std::string xbe_string_utf8(TablesContext& context, std::uint32_t address);

// The string at the address quoted; nil for address 0, so no string differs from "".
std::string xbe_string_field(TablesContext& context, std::uint32_t address);

// A fixed array of count bytes, up to its first zero, quoted; never nil.
std::string xbe_fixed_string_field(TablesContext& context, std::uint32_t address, std::int32_t count);

} // namespace extract
