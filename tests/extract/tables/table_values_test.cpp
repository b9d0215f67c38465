/*
 * Checks the functions that build table fields from names and numbers, and those that read curves
 * and lists out of an image and print them in the same form. ValuesBytes builds the bytes,
 * memory_xbe places them at values_test_va, and the readers are called with addresses from there
 * on. Reading past the stored bytes gives zeros and no error, so the shape of a field never
 * depends on where the data ends.
 */
#include "extract/tables/table_values.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tables_fixture.h"

namespace {

constexpr std::uint32_t values_test_va = 0x1C0000;

// Little-endian bytes of the values, one after another.
struct ValuesBytes {
    std::vector<std::uint8_t> bytes;

    ValuesBytes& f32(float v)
    {
        std::uint32_t bits = 0;
        // Copies the bit pattern and not the value: 1.5f is 0x3FC00000 and is stored as 00 00 C0
        // 3F.
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    ValuesBytes& u32(std::uint32_t v)
    {
        // Lowest byte first: u32(7) adds 07 00 00 00.
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        return *this;
    }
    ValuesBytes& u16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    ValuesBytes& u8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
};

TEST(TableValues, KeyAndValueForms)
{
    EXPECT_EQ(extract::concat_name_number("id", 0), "(id 0)");
    // The smallest 64-bit number is written as a subtraction because 9223372036854775808 doesn't
    // fit a long long.
    EXPECT_EQ(extract::concat_name_number("id", -9223372036854775807LL - 1), "(id -9223372036854775808)");
    EXPECT_EQ(extract::concat_name_number("id", 4294967295LL), "(id 4294967295)");
    // The value goes in as it is given, so quoting is up to the caller and nil can stay a bare
    // word.
    EXPECT_EQ(extract::concat_strings("name", "\"a b\""), "(name \"a b\")");
    EXPECT_EQ(extract::concat_strings("name", "nil"), "(name nil)");
    EXPECT_EQ(extract::concat_name_number_label("part", 12, "\"Arm\""), "(part 12 \"Arm\")");
    EXPECT_EQ(extract::format_curve("1.5", "-2", "3", -128, 127), "(curve 1.5 -2 3 -128 127)");
}

struct CurveCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // One of the three curve readers. Each reads three values of its own type and then two signed
    // bytes, so a record is 14 bytes with floats or 32-bit integers and 8 with 16-bit ones.
    std::string (*read)(const XbeImage&, std::uint32_t);
    std::string text;
};

TEST(TableValues, CurvesInTheirThreeLayouts)
{
    // The last two fields are signed: the byte 0x80 reads -128 and 0xFF reads -1. In the last case
    // the bytes are 05 00 01: the first value is 5, and the second has only its low byte, with the
    // missing high byte read as 0, which makes 1.
    const CurveCase cases[] = {
        {"floats", ValuesBytes().f32(1.5f).f32(-0.25f).f32(100000000.0f).u8(50).u8(0x80).bytes,
         extract::xbe_curve_f32, "(curve 1.5 -0.25 1e+08 50 -128)"},
        {"32-bit integers",
         ValuesBytes().u32(0xFFFFFFFF).u32(2147483647).u32(0x80000000).u8(0x80).u8(0xFF).bytes,
         extract::xbe_curve_i32, "(curve -1 2147483647 -2147483648 -128 -1)"},
        {"16-bit integers", ValuesBytes().u16(0xFFFF).u16(0x7FFF).u16(0x8000).u8(0x80).u8(0x7F).bytes,
         extract::xbe_curve_i16, "(curve -1 32767 -32768 -128 127)"},
        // The section ends inside the record: the fields past it read 0.
        {"floats running out", ValuesBytes().f32(2.0f).f32(3.0f).bytes, extract::xbe_curve_f32,
         "(curve 2 3 0 0 0)"},
        {"integers running out", ValuesBytes().u32(7).u32(8).u32(9).u8(0xFE).bytes, extract::xbe_curve_i32,
         "(curve 7 8 9 -2 0)"},
        // A field cut by the section's end keeps its bytes inside it.
        {"16-bit running out", ValuesBytes().u16(5).u8(1).bytes, extract::xbe_curve_i16, "(curve 5 1 0 0 0)"},
    };
    for (const CurveCase& c : cases) {
        const XbeImage xbe = tables_test::memory_xbe(values_test_va, c.bytes);
        EXPECT_EQ(c.read(xbe, values_test_va), c.text) << c.what;
    }
    // Stored bytes that stop short of the section's memory read 0 too.
    const XbeImage claimed = tables_test::memory_xbe(values_test_va, ValuesBytes().u16(0xFFF6).bytes, 64);
    EXPECT_EQ(extract::xbe_curve_i16(claimed, values_test_va), "(curve -10 0 0 0 0)");
    EXPECT_EQ(extract::xbe_curve_f32(claimed, 0x10), "(curve 0 0 0 0 0)");
}

TEST(TableValues, Lists)
{
    // Offset 0 holds four bytes, offset 4 two 16-bit values and offset 8 the float. Several lists
    // below read the same bytes at different widths.
    const XbeImage xbe = tables_test::memory_xbe(
        values_test_va,
        ValuesBytes().u8(0xFF).u8(0x80).u8(0x7F).u8(0).u16(0xFFFF).u16(0x8000).f32(0.1f).bytes);
    const std::uint32_t at = values_test_va;
    EXPECT_EQ(extract::write_xbe_list_u8("u", xbe, at, 4), "(u 255 128 127 0)");
    EXPECT_EQ(extract::write_xbe_list_i8("i", xbe, at, 4), "(i -1 -128 127 0)");
    EXPECT_EQ(extract::write_xbe_list_i16("s", xbe, at + 4, 2), "(s -1 -32768)");
    // The bytes FF 80 make 0x80FF, which is 33023 - 65536 = -32513; 7F 00 makes 127.
    EXPECT_EQ(extract::write_xbe_list_i16("s", xbe, at, 2), "(s -32513 127)");
    // FF FF 00 80 make 0x8000FFFF, negative as a signed 32-bit number.
    EXPECT_EQ(extract::write_xbe_list_i32("w", xbe, at + 4, 1), "(w -2147418113)");
    // The shortest digits that name the float, not its longer exact value.
    EXPECT_EQ(extract::write_xbe_list_float("f", xbe, at + 8, 1), "(f 0.1)");
    // Past the section: zeros, still count of them.
    EXPECT_EQ(extract::write_xbe_list_float("f", xbe, at + 8, 3), "(f 0.1 0 0)");
    EXPECT_EQ(extract::write_xbe_list_i32("w", xbe, 0x100, 2), "(w 0 0)");
    // A count of 0 or less is the name alone.
    for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(extract::write_xbe_list_u8("u", xbe, at, count), "(u)");
        EXPECT_EQ(extract::write_xbe_list_i8("i", xbe, at, count), "(i)");
        EXPECT_EQ(extract::write_xbe_list_i16("s", xbe, at, count), "(s)");
        EXPECT_EQ(extract::write_xbe_list_i32("w", xbe, at, count), "(w)");
        EXPECT_EQ(extract::write_xbe_list_float("f", xbe, at, count), "(f)");
    }
}

} // namespace
