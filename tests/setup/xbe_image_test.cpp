/*
 * Has disc_build make small executables from JSON descriptions, parses them with xbe_parse and
 * checks what the xbe_read functions return at virtual addresses. The descriptions place sections,
 * raw bytes and header fields exactly, so the expected values follow from the numbers in them.
 * Other tests cover the edges of the header table: headers partly outside the file, offsets that
 * wrap at 32 bits, too large a count and names without an end. A refused parse still replaces the
 * image's bytes and leaves no sections behind.
 */
#include "setup/xbe_image.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// The file's bytes are read into memory before the temporary folder goes out of scope. A failed
// parse is reported with EXPECT, as gtest's ASSERT macros can't be used in a function that returns
// a value.
XbeImage built_xbe(const std::string& description)
{
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "a.xbe", description);
    XbeImage image;
    std::string error;
    EXPECT_TRUE(xbe_parse(image, disc_test::file_bytes(dir / "a.xbe"), "default.xbe", error)) << error;
    return image;
}

// One section stored short of its memory size, a second overlapping its start, and a third
// of virtual size 0.
const char* const reads_image = R"({"base": 65536, "sections": [
  {"name": ".data", "va": 131072, "vsize": 256, "raw": 1024, "rsize": 128},
  {"name": "LATER", "va": 131136, "vsize": 4096, "raw": 2048, "rsize": 4096},
  {"name": "EMPTY", "va": 196608, "vsize": 0, "raw": 1024, "rsize": 16}],
  "bytes": [{"va": 131072, "hex": "11223344"}, {"va": 131198, "hex": "aabb"},
            {"va": 131088, "hex": "ffffffff"}, {"va": 131104, "hex": "0000803f"}],
  "file_bytes": [{"offset": 2048, "hex": "77777777"}, {"offset": 2240, "hex": "55667788"}]})";

// An unmapped u32 reads as 0, the same as zero fill, so mapped holds the expected result of
// xbe_read_at to tell the two apart.
struct ReadCase {
    const char* what;
    std::uint32_t address;
    std::uint32_t u32;
    bool mapped;
};

TEST(XbeImage, ReadsAtVirtualAddresses)
{
    const XbeImage image = built_xbe(reads_image);
    ASSERT_EQ(image.sections.size(), 3u);
    EXPECT_EQ(image.sections[0].name, ".data");
    EXPECT_EQ(image.base_address, 0x10000u);
    // The first section runs from 0x20000 to 0x200FF with 0x80 stored bytes, so the u32 at 0x2007E
    // takes AA BB and two zeros. At 0x20040 the second section's 77s lose to the first. From
    // 0x20100 the second answers: 0x20100 - 0x20040 = 192, and file offset 2048 + 192 = 2240 holds
    // 55 66 77 88. The read at 0x1FFFF fails although its last three bytes lie in the first
    // section.
    const ReadCase cases[] = {
        {"start of a section", 0x20000, 0x44332211, true},
        {"u32 over the last two stored bytes", 0x2007E, 0x0000BBAA, true},
        {"between raw and virtual size", 0x20080, 0, true},
        {"overlap: the first section answers", 0x20040, 0, true},
        {"FF FF FF FF", 0x20010, 0xFFFFFFFF, true},
        {"va + vsize of the first, inside the second", 0x20100, 0x88776655, true},
        {"past every section", 0x21040, 0, false},
        {"virtual size 0 never answers", 0x30000, 0, false},
        {"below every section", 0x1FFFF, 0, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xbe_read_u32(image, c.address), c.u32);
        std::uint8_t buffer[4] = {9, 9, 9, 9};
        EXPECT_EQ(xbe_read_at(image, c.address, buffer, sizeof buffer), c.mapped);
    }
    EXPECT_EQ(xbe_read_i32(image, 0x20010), -1);
    EXPECT_EQ(xbe_read_u16(image, 0x20001), 0x3322);
    EXPECT_EQ(xbe_read_u8(image, 0x20003), 0x44);
    EXPECT_EQ(xbe_read_f32(image, 0x20020), 1.0f);
    std::uint8_t none = 0;
    EXPECT_TRUE(xbe_read_at(image, 0x20000, &none, 0));
}

TEST(XbeImage, CStrings)
{
    const std::string as(5000, 'A');
    std::string hex;
    // The explicit length 6 keeps the NUL, which puts the first A at 0x100006. From there 5000 A's
    // follow, and the read stops at 4096 characters.
    for (char c : std::string("hello\0", 6) + as)
        hex += c == 'A' ? "41"
                        : (c == 0 ? "00"
                                  : std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15]);
    const XbeImage image = built_xbe(R"({"sections": [{"name": "s", "va": 1048576, "vsize": 8192, "raw": 1024,
        "rsize": 8192}], "bytes": [{"va": 1048576, "hex": ")" +
                                     hex + R"("}]})");
    EXPECT_EQ(xbe_read_cstring(image, 0x100000), "hello");
    EXPECT_EQ(xbe_read_cstring(image, 0x100006).size(), 4096u);
    EXPECT_EQ(xbe_read_cstring(image, 0x90000000), "");
}

struct ParseCase {
    const char* what;
    const char* description;
    bool parses;
    std::size_t sections;
};

TEST(XbeImage, ParseEdges)
{
    const ParseCase cases[] = {
        {"511 bytes", R"({"size": 511})", false, 0},
        {"512 bytes, count 0", R"({"size": 512})", true, 0},
        {"not XBEH", R"({"magic": "XBEX", "size": 4096})", false, 0},
        {"a table past the end keeps its zero fields",
         R"({"size": 524, "sections": [{"name": "x", "va": 4096, "vsize": 32, "raw": 7, "rsize": 9}]})", true,
         1},
        {"a table offset near 2^32 adds nothing", R"({"size": 4096, "count": 1, "table_va": 65528})", true,
         0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        disc_test::disc_build("xbe", dir / "a.xbe", c.description);
        XbeImage image;
        std::string error;
        EXPECT_EQ(xbe_parse(image, disc_test::file_bytes(dir / "a.xbe"), "default.xbe", error), c.parses);
        EXPECT_EQ(error, c.parses ? "" : "default.xbe is not an XBE");
        EXPECT_EQ(image.sections.size(), c.sections);
        // In the 524-byte case the section covers this address, but its raw size stayed 0, so it
        // reads as zeros; in the other cases nothing is mapped here.
        EXPECT_EQ(xbe_read_u32(image, 0x1000), 0u);
        EXPECT_EQ(xbe_read_cstring(image, 0x1000), "");
        EXPECT_FALSE(image.bytes.empty()) << "the bytes are kept";
    }
}

TEST(XbeImage, AStraddlingHeaderKeepsWhatLiesInTheFile)
{
    const XbeImage image = built_xbe(
        R"({"size": 524, "sections": [{"name": "x", "va": 4096, "vsize": 32, "raw": 7, "rsize": 9}]})");
    // The virtual address and size sit at bytes 4 to 11 of a header, the raw offset, raw size and
    // name address at 12 to 23. The file ends between the two groups, so the later fields keep 0
    // and the name stays empty.
    ASSERT_EQ(image.sections.size(), 1u);
    EXPECT_EQ(image.sections[0].virtual_address, 4096u);
    EXPECT_EQ(image.sections[0].virtual_size, 32u);
    EXPECT_EQ(image.sections[0].raw_offset, 0u);
    EXPECT_EQ(image.sections[0].raw_size, 0u);
    EXPECT_EQ(image.sections[0].name, "");
}

// A 3 MB executable whose count is as given and whose headers' names all point at a 2 MB run
// without a NUL.
std::vector<std::uint8_t> long_named_xbe(std::uint32_t count)
{
    std::vector<std::uint8_t> bytes(3u << 20, 0);
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'X', bytes[1] = 'B', bytes[2] = 'E', bytes[3] = 'H';
    // Little-endian fields: the base address, the section count and the table's address, which
    // less the base gives file offset 0x200.
    put(0x104, 0x10000);
    put(0x11C, count);
    put(0x120, 0x10000 + 0x200);
    // Fills the first megabyte with 56-byte headers, room for 18715 of them, so a table of 4096
    // lies wholly in the file. Only the name address at 0x14 is set.
    for (std::size_t h = 0x200; h + 56 <= (1u << 20); h += 56)
        put(h + 0x14, 0x10000 + (1u << 20));
    std::fill(bytes.begin() + (1u << 20), bytes.end(), std::uint8_t{'a'});
    return bytes;
}

// The table starts 56 bytes below the file, so its second header, 56 bytes on in 32-bit
// arithmetic, is at offset 0: fields at 4..23, the name "W" at 0x300, data at 0x400.
TEST(XbeImage, TheHeaderOffsetWrapsAt32Bits)
{
    const XbeImage image = built_xbe(R"({"size": 4096, "count": 2, "table_va": 65480, "file_bytes": [
        {"offset": 4, "hex": "00100000100000000004000010000000" }, {"offset": 20, "hex": "00030100"},
        {"offset": 768, "hex": "5700"}, {"offset": 1024, "hex": "11223344"}]})");
    ASSERT_EQ(image.sections.size(), 1u);
    EXPECT_EQ(image.sections[0].name, "W");
    EXPECT_EQ(image.sections[0].virtual_address, 0x1000u);
    EXPECT_EQ(xbe_read_u32(image, 0x1000), 0x44332211u);
}

TEST(XbeImage, AnImpossibleCountIsRefusedAndNamesAreBounded)
{
    struct CountCase {
        std::uint32_t count;
        bool parses;
    };
    const CountCase cases[] = {{0xFFFFFFFFu, false}, {4097, false}, {4096, true}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        const auto start = std::chrono::steady_clock::now();
        XbeImage image;
        std::string error;
        EXPECT_EQ(xbe_parse(image, long_named_xbe(c.count), "default.xbe", error), c.parses);
        // Without a bound, 4096 names over a 2 MB run would mean reading about 8 GB; stopping at
        // 256 characters a name keeps the parse short.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (!c.parses) {
            EXPECT_TRUE(image.sections.empty());
            EXPECT_EQ(error, "default.xbe: its section header table says " + std::to_string(c.count) +
                                 " sections, more than 4096");
            continue;
        }
        ASSERT_EQ(image.sections.size(), 4096u);
        for (const XbeSection& section : image.sections)
            EXPECT_EQ(section.name, std::string(256, 'a'));
    }
}

// Parsing into an image that is already filled must drop the old table: the address that read
// 0x44332211 before now gives 0, and the 100 new bytes replace the old ones.
TEST(XbeImage, AFailedParseClearsTheTable)
{
    XbeImage image = built_xbe(reads_image);
    std::string error;
    EXPECT_FALSE(xbe_parse(image, std::vector<std::uint8_t>(100, 0), "default.xbe", error));
    EXPECT_TRUE(image.sections.empty());
    EXPECT_EQ(image.base_address, 0u);
    EXPECT_EQ(image.bytes.size(), 100u);
    EXPECT_EQ(xbe_read_u32(image, 0x20000), 0u);
}

} // namespace
