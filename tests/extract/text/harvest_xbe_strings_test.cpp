/*
 * Checks which Shift-JIS runs harvest_xbe_strings keeps from an executable built in memory, and
 * how it gives up. The fixture supplies sections and a four-character glyph map, and tests then
 * write strings and the pointers to them into the image. Whether a run is kept depends on its
 * bytes, its length and what points at it, so the layout of addresses is part of the test data.
 * When the harvest fails the list must come back empty; the error text tells a refusal, which has
 * a message, from a cancel, which has none.
 */
#include "extract/text/harvest_xbe_strings.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/glyph_map.h"
#include "font_image.h"
#include "setup/extract_progress.h"

namespace {

constexpr std::uint32_t kRdata = 0x100000;
constexpr std::uint32_t kData = 0x300000;
constexpr std::uint32_t kText = 0x10000;
constexpr std::uint32_t kBodyTable = 0x1B5B88; // the body table's first record

// Shift-JIS: a i u e with glyphs, X (0x88a0) without.
const char* const kA = "\x82\xa0";
const char* const kI = "\x82\xa2";
const char* const kU = "\x82\xa4";
const char* const kE = "\x82\xa6";
const char* const kX = "\x88\xa0";

// An executable with room for strings, pointers, code and the body table, plus a glyph map that
// knows a, i, u and e. kX is left out of the map, so it counts as missing. .text has to be added
// first, because a test below takes sections[0] as the code section.
struct HarvestFixture {
    text_test::MemoryXbe image;
    extract::GlyphMap map;

    HarvestFixture()
    {
        image.add_section(".text", kText, 0x100);
        image.add_section(".rdata", kRdata, 0x200);
        image.add_section(".data", kData, 0x100);
        image.add_section("TABLES", 0x1B5000, 0x1000); // holds the body table, no other
        const char* named[] = {kA, kI, kU, kE};
        const char* texts[] = {"\xE3\x81\x82", "\xE3\x81\x84", "\xE3\x81\x86", "\xE3\x81\x88"};
        for (int g = 0; g < 4; ++g) {
            extract::Glyph glyph;
            // The casts to unsigned bytes stop a signed char from spreading its sign: 0x82 and
            // 0xa0 must give 0x82a0.
            glyph.sjis = static_cast<std::uint16_t>(static_cast<std::uint8_t>(named[g][0]) << 8 |
                                                    static_cast<std::uint8_t>(named[g][1]));
            glyph.text = texts[g];
            // The stored number is the glyph's index in map.glyphs, so both have to be filled in
            // the same order.
            map.by_sjis[glyph.sjis] = g;
            map.glyphs.push_back(glyph);
        }
    }
    // Writes the text without a terminator; a run ends at whatever the image holds behind it.
    void bytes(std::uint32_t va, const std::string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            image.at(va + static_cast<std::uint32_t>(i)) = static_cast<std::uint8_t>(text[i]);
    }
    // Stores the value low byte first, as x86 does: 0x100040 becomes 40 00 10 00.
    void word(std::uint32_t va, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            image.at(va + static_cast<std::uint32_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
};

std::string repeat(const char* pair, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += pair;
    return out;
}

// Returns the first entry with the key, or null if there is none. The pointer goes into the list
// and is good only as long as the list is not changed.
const extract::HarvestedString* find_key(const std::vector<extract::HarvestedString>& list,
                                         const std::string& key)
{
    for (const extract::HarvestedString& s : list)
        if (s.key == key)
            return &s;
    return nullptr;
}

TEST(HarvestXbeStrings, TablesThenTheLooseRunsThatLookLikeText)
{
    HarvestFixture f;
    f.bytes(kRdata + 0x00, std::string(kA) + kI + kU);          // unreferenced, clean: kept
    f.bytes(kRdata + 0x10, std::string("A") + kA);              // mixes ASCII: never a candidate
    f.bytes(kRdata + 0x20, std::string(kA) + kI);               // 2 characters after a push: kept
    f.bytes(kRdata + 0x30, std::string(kI) + kA);               // 2 characters after a nop: dropped
    f.bytes(kRdata + 0x40, std::string(kA) + kI + kU + kE);     // the table string
    // This string and the next bracket the limit on missing characters. Both have 12 characters
    // and one pointer from .data, so 3 missing against 4 is what decides.
    f.bytes(kRdata + 0x60, repeat(kA, 9) + repeat(kX, 3));      // 12 with 3 missing: kept
    f.bytes(kRdata + 0x80, repeat(kA, 8) + repeat(kX, 4));      // 12 with 4 missing: dropped
    f.bytes(kRdata + 0xA0, std::string(kU) + kU + kU);          // 9 references
    f.bytes(kRdata + 0xC0, std::string(kA) + kX + kA);          // unreferenced with a missing pair
    f.bytes(kRdata + 0xD1, std::string(kA) + kE);               // starts off the word grid
    f.bytes(kRdata + 0xE0, std::string("\x01") + kA + kU + kE); // 0xE4: not a clean start, no reference
    f.bytes(kRdata + 0x1FC, std::string(kA) + kI);              // runs into the section's end
    // The first record of the body table points at this string, which gives it the key body.0.name
    // instead of one made from its address.
    f.word(kBodyTable, kRdata + 0x40);
    f.word(kData + 0x0, kRdata + 0x60);
    f.word(kData + 0x4, kRdata + 0x80);
    for (std::uint32_t i = 0; i < 9; ++i)
        f.word(kData + 0x10 + 4 * i, kRdata + 0xA0);
    // 0x68 is the push opcode, so the word behind it counts as a reference. The 0x90 further down
    // is a nop, and the same kind of word behind it does not.
    f.bytes(kText + 0x10, "\x68");
    f.word(kText + 0x11, kRdata + 0x20);
    f.bytes(kText + 0x20, "\x90");
    f.word(kText + 0x21, kRdata + 0x30);

    std::vector<extract::HarvestedString> out;
    std::string error;
    ASSERT_TRUE(extract::harvest_xbe_strings(f.image.xbe, f.map, out, error)) << error;
    std::vector<std::string> keys;
    for (const extract::HarvestedString& s : out)
        keys.push_back(s.key);
    // Table strings come first, then the loose ones by rising address.
    EXPECT_EQ(keys, (std::vector<std::string>{"body.0.name", "str.100000", "str.100020", "str.100060",
                                              "str.1000a0"}));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].table, "body");
    EXPECT_EQ(out[0].address, kRdata + 0x40);
    EXPECT_EQ(out[0].text, "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88");
    // The table's own pointer to the string is not listed as a reference.
    EXPECT_TRUE(out[0].used_by.empty());
    EXPECT_TRUE(out[1].used_by.empty());
    // The reference names the operand at 0x10011, not the opcode at 0x10010.
    EXPECT_EQ(out[2].used_by, (std::vector<std::string>{"(code 0x10011)"}));
    EXPECT_EQ(out[3].missing, 3);
    EXPECT_EQ(out[3].used_by, (std::vector<std::string>{"(data 0x300000)"}));
    ASSERT_EQ(out[4].used_by.size(), 9u);
    // The ninth pointer lies at 0x300010 + 4 * 8 = 0x300030; the harvester keeps the full list of
    // references.
    EXPECT_EQ(out[4].used_by[8], "(data 0x300030)");
    // 0x100044 is on the word grid and starts the third pair of the table string, so it would look
    // like a run of its own.
    EXPECT_EQ(find_key(out, "str.100044"), nullptr); // inside the table string
}

TEST(HarvestXbeStrings, NeedsRdataAndData)
{
    for (const char* kept : {".rdata", ".data"}) {
        text_test::MemoryXbe image;
        image.add_section(kept, kRdata, 0x100);
        extract::GlyphMap map;
        // Starts with three entries to show that a failed call empties the list.
        std::vector<extract::HarvestedString> out(3);
        std::string error;
        EXPECT_FALSE(extract::harvest_xbe_strings(image.xbe, map, out, error));
        EXPECT_EQ(error, "the XBE has no .rdata or .data");
        EXPECT_TRUE(out.empty());
    }
}

// The reference walk over a made-up executable of 96 MiB of code: a cancel raised while it
// runs ends it within half a second, with nothing kept.
TEST(HarvestXbeStrings, ACancelRaisedDuringTheWalkEndsItWithinHalfASecond)
{
    HarvestFixture f;
    f.bytes(kRdata + 0x40, repeat(kA, 4) + std::string(1, '\0'));
    // A second section named .text, far above the others, makes the walk long enough to be
    // interrupted.
    f.image.add_section(".text", 0x1000000, 96u << 20);

    ExtractProgress progress;
    ExtractContext context;
    context.progress = &progress;
    std::vector<extract::HarvestedString> out;
    // A cancelled harvest must clear an old message too, since an empty error is how a cancel is
    // told from a failure.
    std::string error = "stale";
    // Polled by this thread while the walk runs, so it has to be atomic. The plain harvested flag
    // is read only after the join.
    std::atomic<bool> ended{false};
    bool harvested = true;
    std::thread walk([&] {
        harvested = extract::harvest_xbe_strings(f.image.xbe, f.map, out, error, &context);
        ended = true;
    });
    // Gives the walk time to get going; ended_before then shows whether it finished too early for
    // the cancel to mean anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const bool ended_before = ended.load();
    const auto raised = std::chrono::steady_clock::now();
    progress.cancel = true;
    // The 30 seconds only bound the polling; the join below still waits until the walk returns.
    while (!ended.load() && std::chrono::steady_clock::now() - raised < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - raised).count();
    // Join before the first ASSERT: a failed one leaves the test at once, and destroying a thread
    // that is still joinable ends the whole program.
    walk.join();
    ASSERT_FALSE(ended_before) << "the walk must still run when the cancel is raised";
    EXPECT_LT(waited, 0.5);
    EXPECT_FALSE(harvested);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_TRUE(out.empty());
}

// A damaged section table that names the same code again and again is refused before a walk
// of the file many times over: sections hold distinct bytes.
TEST(HarvestXbeStrings, SectionsNamingTheSameBytesAgainAreRefused)
{
    HarvestFixture f;
    f.bytes(kRdata + 0x40, repeat(kA, 4) + std::string(1, '\0'));
    // This is a copy, so it stays valid when push_back moves the section list.
    XbeSection code = f.image.xbe.sections[0]; // .text
    code.raw_offset = 0;
    code.raw_size = code.virtual_size = static_cast<std::uint32_t>(f.image.xbe.bytes.size());
    // With the fixture's four sections this makes 1004, the count in the message. The copies alone
    // name 1000 times the bytes of the file.
    for (int copy = 0; copy < 1000; ++copy)
        f.image.xbe.sections.push_back(code);
    std::vector<extract::HarvestedString> out;
    std::string error;
    EXPECT_FALSE(extract::harvest_xbe_strings(f.image.xbe, f.map, out, error));
    EXPECT_EQ(error, "the XBE's 1004 sections name more bytes to search for references than its " +
                         std::to_string(f.image.xbe.bytes.size()));
    EXPECT_TRUE(out.empty());
}

} // namespace
