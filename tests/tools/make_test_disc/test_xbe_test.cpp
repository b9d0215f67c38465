/*
 * Checks the builder of the made-up executable by writing values at memory addresses, finishing
 * the file and reading it back with the game's own parser. Each write carries an owner's name, and
 * the builder refuses a byte that is written twice, a write outside the stored bytes and a section
 * that doesn't fit. The first refusal sticks: its message stays, later writes fail and finish
 * fails. The expected numbers follow from the two built-in sections, .data and .rdata, and from
 * the fixed file size. A last test has the system's file command recognise the result.
 */
#include "make_test_disc/test_xbe.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup/xbe_image.h"
#include "setup/xbe_release.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

// Finishes the builder and parses the bytes. The checks are EXPECT because gtest's ASSERT can't be
// used in a function that returns a value; after a failure the test goes on with whatever image
// came out.
XbeImage parsed(TestXbe& xbe)
{
    std::vector<std::uint8_t> file;
    EXPECT_TRUE(xbe.finish(file)) << xbe.error();
    XbeImage image;
    std::string error;
    EXPECT_TRUE(xbe_parse(image, std::move(file), "default.xbe", error)) << error;
    return image;
}

TEST(TestXbe, PokesReadBackAtTheirAddresses)
{
    TestXbe xbe;
    // The section spans 0x179000 bytes in memory but stores just the first 0x1000 in the file.
    ASSERT_TRUE(xbe.add_section("EVENTSEG", 0xD4D000, 0xEC6000 - 0xD4D000, 0x1000));
    ASSERT_TRUE(xbe.poke_u8("a", 0x17C000, 0xAB));
    // An odd address on purpose: writes needn't be aligned.
    ASSERT_TRUE(xbe.poke_u16("a", 0x200001, 0xBEEF));
    // The last four bytes of .data, which ends at 0x17C000 + 0x294000 = 0x410000.
    ASSERT_TRUE(xbe.poke_u32("a", 0x40FFFC, 0xFFFFFFFF));
    ASSERT_TRUE(xbe.poke_f32("b", 0x300000, -2.5f));
    // The last two stored bytes of the new section, as 0xD4D000 + 0x1000 = 0xD4E000.
    ASSERT_TRUE(xbe.poke_bytes("b", 0xD4DFFE, std::vector<std::uint8_t>{1, 2}));
    // Bytes above 0x7F have to pass through unchanged. The x ends the escape before it, as it
    // isn't a hex digit.
    ASSERT_TRUE(xbe.poke_cstring("c", 0x250000, "\x8C\x5E\xB1x"));
    const std::uint32_t first = xbe.add_string("d", "one");
    const std::uint32_t second = xbe.add_string("d", "two");
    const std::uint32_t values = xbe.add_pool_bytes("d", {1, 0, 0, 0}, 4);
    // The pool starts where .rdata does. Each string takes three letters and a zero byte, so the
    // second lands 4 bytes on and the pool bytes after it at 0x410008.
    EXPECT_EQ(first, 0x410000u);
    EXPECT_EQ(second, 0x410004u);
    EXPECT_EQ(values, 0x410008u);

    const XbeImage image = parsed(xbe);
    EXPECT_EQ(image.bytes.size(), kTestXbeFileSize);
    EXPECT_EQ(image.base_address, 0x10000u);
    EXPECT_EQ(xbe_read_u8(image, 0x17C000), 0xAB);
    EXPECT_EQ(xbe_read_u16(image, 0x200001), 0xBEEF);
    // Written as 0xFFFFFFFF and read as a signed number, hence -1.
    EXPECT_EQ(xbe_read_i32(image, 0x40FFFC), -1);
    EXPECT_EQ(xbe_read_f32(image, 0x300000), -2.5f);
    // The bytes 1 and 2 read as one little-endian number, low byte first.
    EXPECT_EQ(xbe_read_u16(image, 0xD4DFFE), 0x0201);
    EXPECT_EQ(xbe_read_cstring(image, 0x250000), "\x8C\x5E\xB1x");
    EXPECT_EQ(xbe_read_cstring(image, first), "one");
    EXPECT_EQ(xbe_read_cstring(image, second), "two");
    EXPECT_EQ(xbe_read_u32(image, values), 1u);
    // The event section's tail is in memory but not in the file.
    EXPECT_EQ(xbe_read_u32(image, 0xD4E000), 0u);
    EXPECT_EQ(xbe_read_u32(image, 0xEC5FFC), 0u);
    std::uint8_t byte = 0;
    // The section's memory ends at 0xEC6000: the byte before that can be read, the one at it
    // can't.
    EXPECT_TRUE(xbe_read_at(image, 0xEC5FFF, &byte, 1));
    EXPECT_FALSE(xbe_read_at(image, 0xEC6000, &byte, 1));

    ASSERT_EQ(image.sections.size(), 3u);
    // Raw offsets follow one another from 0x1000: 0x1000 + 0x294000 = 0x295000 for .rdata, and
    // 0x295000 + 0xC0000 = 0x355000 for the added section. Virtual and raw size differ for the
    // added section alone.
    const struct {
        const char* name;
        std::uint32_t va, vsize, raw, rsize;
    } expected[] = {{".data", 0x17C000, 0x294000, 0x1000, 0x294000},
                    {".rdata", 0x410000, 0xC0000, 0x295000, 0xC0000},
                    {"EVENTSEG", 0xD4D000, 0x179000, 0x355000, 0x1000}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(image.sections[i].name, expected[i].name);
        EXPECT_EQ(image.sections[i].virtual_address, expected[i].va);
        EXPECT_EQ(image.sections[i].virtual_size, expected[i].vsize);
        EXPECT_EQ(image.sections[i].raw_offset, expected[i].raw);
        EXPECT_EQ(image.sections[i].raw_size, expected[i].rsize);
    }
    EXPECT_EQ(xbe_title_id(image), kMadeUpDiscTitleId);
}

TEST(TestXbe, RecordsWhoWroteEachByte)
{
    TestXbe xbe;
    ASSERT_TRUE(xbe.poke_u32("tables", 0x200000, 7));
    ASSERT_TRUE(xbe.poke_u32("tables", 0x200004, 8)); // joins the run before it
    ASSERT_TRUE(xbe.poke_u8("text", 0x200008, 9));    // right after, another owner
    // A byte nobody wrote has an empty owner. The two writes of tables cover 0x200000 to 0x200007,
    // so this checks the byte before them, both ends, and the bytes after.
    EXPECT_EQ(xbe.owner_at(0x1FFFFF), "");
    EXPECT_EQ(xbe.owner_at(0x200000), "tables");
    EXPECT_EQ(xbe.owner_at(0x200007), "tables");
    EXPECT_EQ(xbe.owner_at(0x200008), "text");
    EXPECT_EQ(xbe.owner_at(0x200009), "");
}

// A second write made after tables has filled 0x200000 to 0x200003. The message names the first
// byte that both writes share, which need not be where the second one starts.
struct OverlapCase {
    const char* what;
    std::uint32_t address;
    std::size_t length;
    std::string message;
};

TEST(TestXbe, TwoOwnersOfOneByteAreRefusedWithBothNames)
{
    // For instance, four bytes from 0x1FFFFE reach 0x200001, and the first one already taken is
    // 0x200000. Being the same owner is no excuse, as the last case shows.
    const OverlapCase cases[] = {
        {"the same bytes", 0x200000, 4, "test disc: text writes 0x200000, which tables wrote already"},
        {"the last byte", 0x200003, 1, "test disc: text writes 0x200003, which tables wrote already"},
        {"from below", 0x1FFFFE, 4, "test disc: text writes 0x200000, which tables wrote already"},
        {"a span over it", 0x1FF000, 0x2000, "test disc: text writes 0x200000, which tables wrote already"},
        {"its own bytes again", 0x200000, 1, "test disc: tables writes 0x200000, which tables wrote already"},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestXbe xbe;
        ASSERT_TRUE(xbe.poke_u32("tables", 0x200000, 0x01020304));
        // The owner is chosen by the case's text, so rewording that case means changing the
        // comparison here too.
        const std::string owner = std::string(c.what) == "its own bytes again" ? "tables" : "text";
        EXPECT_FALSE(xbe.poke_bytes(owner, c.address, std::vector<std::uint8_t>(c.length, 0xEE)));
        EXPECT_EQ(xbe.error(), c.message);
        // Refused bytes aren't written, and nothing later is.
        EXPECT_FALSE(xbe.poke_u8("other", 0x300000, 1));
        EXPECT_EQ(xbe.error(), c.message);
        std::vector<std::uint8_t> file;
        EXPECT_FALSE(xbe.finish(file));
    }
    TestXbe xbe;
    ASSERT_TRUE(xbe.poke_u32("tables", 0x200000, 1));
    // Four bytes from 0x1FFFFC end right before 0x200000, and the next write starts right after
    // 0x200003.
    EXPECT_TRUE(xbe.poke_u32("text", 0x1FFFFC, 2)); // touching is not overlapping
    EXPECT_TRUE(xbe.poke_u32("text", 0x200004, 3));
}

// One refused layout or write. act returns true if its calls were all accepted; where two are
// joined by &&, the first must pass for the second to be tried.
struct RefusalCase {
    const char* what;
    bool (*act)(TestXbe&);
    std::string message;
};

TEST(TestXbe, RefusesWhatCantBeLaidOut)
{
    // .rdata ends at 0x410000 + 0xC0000 = 0x4D0000, so four bytes from 0x4CFFFE run two bytes
    // over, and a section from 0x4CF000 overlaps its last 0x1000 bytes.
    const RefusalCase cases[] = {
        {"a poke past the stored bytes", [](TestXbe& x) { return x.poke_u32("a", 0x4CFFFE, 0); },
         "test disc: a writes 4 bytes at 0x4cfffe, outside the stored bytes of every section"},
        {"a poke below every section", [](TestXbe& x) { return x.poke_u8("a", 0x10000, 0); },
         "test disc: a writes 1 bytes at 0x10000, outside the stored bytes of every section"},
        {"a poke in a section's unstored tail",
         [](TestXbe& x) {
             // S stores 0x1000 of its 0x2000 bytes, so 0x601000 is the first address that exists
             // in memory but has no place in the file.
             return x.add_section("S", 0x600000, 0x2000, 0x1000) && x.poke_u8("a", 0x601000, 0);
         },
         "test disc: a writes 1 bytes at 0x601000, outside the stored bytes of every section"},
        {"overlapping sections", [](TestXbe& x) { return x.add_section("S", 0x4CF000, 0x2000, 0x2000); },
         "test disc: section S overlaps .rdata"},
        {"a second .data", [](TestXbe& x) { return x.add_section(".data", 0x600000, 0x10, 0x10); },
         "test disc: two sections named .data"},
        {"more stored than virtual", [](TestXbe& x) { return x.add_section("S", 0x600000, 0x10, 0x20); },
         "test disc: section S at 0x600000 (0x10 bytes, 0x20 stored) can't be laid out"},
        {"a section over the header", [](TestXbe& x) { return x.add_section("S", 0x10800, 0x10, 0x10); },
         "test disc: section S at 0x10800 (0x10 bytes, 0x10 stored) can't be laid out"},
        {"sections that don't fit the size",
         [](TestXbe& x) { return x.add_section("BIG", 0x1000000, 0x300000, 0x23C001); },
         "test disc: the sections need 5836801 bytes with BIG, more than the 5836800 of the file"},
        {"a pool that isn't there", [](TestXbe& x) { return x.add_string("a", "x", "POOL") != 0; },
         "test disc: a adds to a pool section POOL that isn't there"},
        {"a full pool",
         [](TestXbe& x) {
             // The pool has four stored bytes, and "abc" with its zero fills them. "d" needs two
             // more; the larger virtual size doesn't help, as pool bytes must be stored.
             return x.add_section("P", 0x600000, 0x10, 0x4) && x.add_string("a", "abc", "P") != 0 &&
                    x.add_string("b", "d", "P") != 0;
         },
         "test disc: the P pool is full: b adds 2 bytes"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestXbe xbe;
        EXPECT_FALSE(c.act(xbe));
        EXPECT_EQ(xbe.error(), c.message);
    }
    // A section that just fits the size is laid out.
    TestXbe xbe;
    // The built-in sections end at 0x355000 in the file, and 0x355000 + 0x23C000 = 0x591000, which
    // is 5836800, the file size exactly. The refused case above asks for one byte more.
    ASSERT_TRUE(xbe.add_section("BIG", 0x1000000, 0x300000, 0x23C000)) << xbe.error();
    std::vector<std::uint8_t> file;
    EXPECT_TRUE(xbe.finish(file));
    EXPECT_EQ(file.size(), kTestXbeFileSize);
}

TEST(TestXbe, FileNamesTheCertificate)
{
    TestXbe xbe;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(xbe.finish(bytes));
    qt_test::TempDir dir;
    const std::filesystem::path path = dir / "default.xbe";
    qt_test::write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    int status = 0;
    const std::string printed =
        disc_tool_test::command_output("file -b " + disc_tool_test::quoted(path.string()), status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(printed.starts_with("Microsoft Xbox executable: \"QUARRYTIDE TEST DISC\" (QT-001)"))
        << printed;
}

} // namespace
