#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sexp/sexp.h"

// Where the table readers take their data from: read parses a data file by name (false
// with the reason in error), and glyphs maps the font's code points to its glyph codes
// for the names the tables keep as glyph codes (none: every character is glyph 0).
struct TableFiles {
    std::function<bool(std::string_view name, bsexp::SexpDocument& out, std::string& error)> read;
    const std::map<std::uint32_t, std::int32_t>* glyphs = nullptr;
};
