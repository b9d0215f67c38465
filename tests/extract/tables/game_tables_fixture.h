/*
 * Builds a zero-filled XbeImage over 0x17c000 to 0x410000 and reads back the tables generated from
 * it. A test calls game_tables_xbe, pokes records and strings at their addresses, hands the image
 * to a run and then calls a writer. The number and string helpers all end in poke_bytes, which
 * turns an address into an offset in xbe.bytes. read_table then loads the written text and
 * table_rows splits it, with table_lines dropping the comments first.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tables_fixture.h"

namespace tables_test {

// One zero-filled data section over every game table address, poked through its addresses.
constexpr std::uint32_t kGameTablesBase = 0x17c000;
constexpr std::uint32_t kGameTablesEnd = 0x410000;

// Free room for the strings a test points its records at.
constexpr std::uint32_t kGameTablesStrings = 0x300000;

inline XbeImage game_tables_xbe()
{
    return memory_xbe(kGameTablesBase, std::vector<std::uint8_t>(kGameTablesEnd - kGameTablesBase, 0));
}

inline void poke_bytes(XbeImage& xbe, std::uint32_t va, const void* data, std::size_t size)
{
    // A failed ASSERT returns from this helper alone: the test is marked failed but goes on
    // without the write.
    ASSERT_GE(va, kGameTablesBase);
    ASSERT_LE(va + size, kGameTablesEnd);
    std::memcpy(xbe.bytes.data() + (va - kGameTablesBase), data, size);
}

inline void poke_u8(XbeImage& xbe, std::uint32_t va, std::uint8_t value)
{
    poke_bytes(xbe, va, &value, 1);
}

inline void poke_u16(XbeImage& xbe, std::uint32_t va, std::uint16_t value)
{
    // Low byte first whatever the host's order, so 0x1234 is stored as 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    poke_bytes(xbe, va, bytes, 2);
}

inline void poke_u32(XbeImage& xbe, std::uint32_t va, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 24)};
    poke_bytes(xbe, va, bytes, 4);
}

inline void poke_i32(XbeImage& xbe, std::uint32_t va, std::int32_t value)
{
    poke_u32(xbe, va, static_cast<std::uint32_t>(value));
}

inline void poke_f32(XbeImage& xbe, std::uint32_t va, float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern, not the value: 1.0f becomes 0x3f800000 and -0.0f keeps its sign bit.
    std::memcpy(&bits, &value, 4);
    poke_u32(xbe, va, bits);
}

inline void poke_string(XbeImage& xbe, std::uint32_t va, const std::string& text)
{
    // The extra byte is the terminator, so "Ab" takes three bytes.
    poke_bytes(xbe, va, text.c_str(), text.size() + 1);
}

inline std::string read_table(const TablesRun& run, const std::string& name)
{
    return qt_test::read_file(run.dir / "tables" / (name + ".sexp"));
}

// The lines of a generated file that are not comments.
inline std::vector<std::string> table_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(";;", 0) != 0)
            lines.push_back(line);
    return lines;
}

// The rows of a generated file, continuation lines joined back with their line feed.
inline std::vector<std::string> table_rows(const std::string& text)
{
    std::vector<std::string> rows;
    for (const std::string& line : table_lines(text)) {
        // Two leading spaces mark a continuation. With no row to extend, such a line becomes a row
        // itself, since back() needs a non-empty vector.
        if (line.rfind("  ", 0) == 0 && !rows.empty())
            rows.back() += "\n" + line;
        else
            rows.push_back(line);
    }
    return rows;
}

} // namespace tables_test
