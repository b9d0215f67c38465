#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tables/game_tables_fixture.h"

namespace effects_test {

using tables_test::poke_f32;
using tables_test::poke_i32;
using tables_test::poke_string;
using tables_test::poke_u16;
using tables_test::poke_u32;
using tables_test::poke_u8;

// The executable of the table tests (zeros over every table address) with a bump
// allocator for the records, curves, lists and names a test points the tables at.
struct EffectsXbe {
    XbeImage xbe = tables_test::game_tables_xbe();
    std::uint32_t next = tables_test::kGameTablesStrings;

    // 8-aligned room of the size, still zero.
    std::uint32_t room(std::uint32_t size)
    {
        const std::uint32_t at = next;
        next += (size + 7) & ~7u;
        return at;
    }
    // Curve keys of (time, value bits) and the address they start at.
    std::uint32_t curve(const std::vector<std::pair<float, std::uint32_t>>& keys)
    {
        const std::uint32_t at = room(static_cast<std::uint32_t>(keys.size()) * 8);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            poke_f32(xbe, at + static_cast<std::uint32_t>(k) * 8, keys[k].first);
            poke_u32(xbe, at + static_cast<std::uint32_t>(k) * 8 + 4, keys[k].second);
        }
        return at;
    }
    // An emitter list of (word, particle address) rows, as poked (no end row added).
    std::uint32_t emitters(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& rows)
    {
        const std::uint32_t at = room(static_cast<std::uint32_t>(rows.size()) * 8);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            poke_u32(xbe, at + static_cast<std::uint32_t>(r) * 8, rows[r].first);
            poke_u32(xbe, at + static_cast<std::uint32_t>(r) * 8 + 4, rows[r].second);
        }
        return at;
    }
    std::uint32_t ints(const std::vector<std::int32_t>& values)
    {
        const std::uint32_t at = room(static_cast<std::uint32_t>(values.size()) * 4);
        for (std::size_t k = 0; k < values.size(); ++k)
            poke_i32(xbe, at + static_cast<std::uint32_t>(k) * 4, values[k]);
        return at;
    }
    std::uint32_t text(const std::string& bytes)
    {
        const std::uint32_t at = room(static_cast<std::uint32_t>(bytes.size()) + 1);
        poke_string(xbe, at, bytes);
        return at;
    }
};

inline std::uint32_t float_bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> effects_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// The first line that starts with the prefix; empty when none does.
inline std::string effects_line(const std::string& text, const std::string& prefix)
{
    for (const std::string& line : effects_lines(text))
        if (line.rfind(prefix, 0) == 0)
            return line;
    return {};
}

inline std::size_t effects_lines_starting(const std::string& text, const std::string& prefix)
{
    std::size_t count = 0;
    for (const std::string& line : effects_lines(text))
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

inline std::string effects_repeated(const std::string& part, int count)
{
    std::string out;
    for (int k = 0; k < count; ++k)
        out += part;
    return out;
}

} // namespace effects_test
