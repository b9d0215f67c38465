/*
 * Checks group_talks, which scans a section for runs of 52-byte records that form a command array:
 * records that each pass a test for their opcode, at least one text among them, and an end record.
 * TalkSection lays records and code strings in one in-memory section and runs the scan over a
 * range of it. The tests cover the record rules, the limits of strings, range and section, and the
 * step from one array to the next. The last compares the scan over a whole range with a plain one
 * that tries each start by itself.
 */
#include "extract/text/group_talks.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/section_view.h"
#include "font_image.h"

namespace {

constexpr std::uint32_t talks_test_va = 0x300000;
// The bits of 1.0 as a 32-bit float; one more is the next larger float, which the scale test must
// refuse.
constexpr std::uint32_t talks_test_one = 0x3F800000;

using Record = std::vector<std::uint32_t>;

// A section of words to lay records and strings in.
struct TalkSection {
    text_test::MemoryXbe image;

    explicit TalkSection(std::uint32_t size) { image.add_section(".data", talks_test_va, size); }
    void put_u32(std::uint32_t va, std::uint32_t v)
    {
        // The low half goes first, as the section's words are little-endian.
        image.put_u16(va, static_cast<std::uint16_t>(v));
        image.put_u16(va + 2, static_cast<std::uint16_t>(v >> 16));
    }
    // Records of up to 13 words, the rest 0; returns the address after them.
    std::uint32_t records(std::uint32_t va, const std::vector<Record>& list)
    {
        // Thirteen words of 4 bytes make the 52-byte record. Unused words are written as 0 because
        // the opcode tests look at them, and the returned address lets a caller put the next array
        // right behind.
        for (const Record& r : list) {
            for (std::size_t k = 0; k < 13; ++k)
                put_u32(va + 4 * static_cast<std::uint32_t>(k), k < r.size() ? r[k] : 0);
            va += 52;
        }
        return va;
    }
    void codes(std::uint32_t va, const std::vector<std::uint16_t>& list)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            image.put_u16(va + 2 * static_cast<std::uint32_t>(i), list[i]);
    }
    std::vector<extract::CommandArray> scan(std::uint32_t from, std::uint32_t to) const
    {
        std::vector<extract::CommandArray> out;
        extract::group_talks(extract::section_view(image.xbe, image.xbe.sections[0]), from, to, "bark", out);
        return out;
    }
    // The range spans 0x10000 bytes whatever the section's size, so this form suits sections of
    // just that size.
    std::vector<extract::CommandArray> scan() const { return scan(talks_test_va, talks_test_va + 0x10000); }
};

// Only an address: each test that uses it must lay the string there with codes.
constexpr std::uint32_t text_at = talks_test_va + 0x8000; // a good string: a glyph, the end

struct RecordCase {
    const char* what;
    Record record; // placed before a text and an end
    bool whole;    // the array starts at the record; else the scan finds only the text and end
};

TEST(GroupTalks, RecordTestsByOpcode)
{
    // A wait, delay or page-wait must have 0 in the words it doesn't use, while a sprite may hold
    // other values there but needs 1.0 in words 11 and 12. Text addresses must lie in the section
    // and lead to codes that are glyphs or controls.
    const RecordCase cases[] = {
        {"wait", {2, 0, 0, 30}, true},
        {"wait with word 1", {2, 1, 0, 30}, false},
        {"wait with word 12", {2, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        {"sprite", {3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, talks_test_one, talks_test_one}, true},
        {"sprite scaled 1.0000001",
         {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, talks_test_one, talks_test_one + 1},
         false},
        {"portrait", {4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, talks_test_one, talks_test_one}, true},
        {"portrait scaled 0", {4, 5}, false},
        {"delay", {5, 60}, true},
        {"delay with word 2", {5, 60, 1}, false},
        {"page-wait", {10}, true},
        {"page-wait with an operand", {10, 1}, false},
        {"opcode 6", {6}, false},
        {"opcode 0", {0}, false},
        {"text", {1, text_at}, true},
        {"text with word 10", {1, text_at, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        {"text outside the section", {1, talks_test_va - 2}, false},
        {"text past the section", {1, talks_test_va + 0x10000}, false},
        {"text of a code past the font", {1, text_at + 0x100}, false},
        {"text of a code below the controls", {1, text_at + 0x200}, false},
        {"text of every control", {1, text_at + 0x300}, true},
    };
    for (const RecordCase& c : cases) {
        TalkSection s(0x10000);
        // 2296 is the last of the font's 2297 glyphs, so this string sits at the upper limit and
        // the next one, with 2297, just past it. 0xffed is one below the lowest control, 0xffee.
        s.codes(text_at, {2296, 0xffff});
        s.codes(text_at + 0x100, {1, 2297, 0xffff});
        s.codes(text_at + 0x200, {1, 0xffed, 0xffff});
        std::vector<std::uint16_t> controls;
        // The counter is 32 bits wide because a 16-bit one would wrap from 0xffff to 0 and never
        // end the loop. The last code, 0xffff, also ends the string.
        for (std::uint32_t code = 0xffee; code <= 0xffff; ++code)
            controls.push_back(static_cast<std::uint16_t>(code));
        s.codes(text_at + 0x300, controls);
        const std::uint32_t at = talks_test_va + 0x100;
        // The good text and end behind the record form an array by themselves. A refused record
        // therefore still gives one result, but 52 bytes later and with two commands instead of
        // three.
        s.records(at, {c.record, {1, text_at}, {13}});
        const std::vector<extract::CommandArray> found = s.scan();
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(found[0].address, c.whole ? at : at + 52) << c.what;
        EXPECT_EQ(found[0].commands.size(), c.whole ? 3u : 2u) << c.what;
        EXPECT_EQ(found[0].commands.back().opcode(), 13u) << c.what;
        EXPECT_EQ(found[0].kind, "bark") << c.what;
        EXPECT_EQ(found[0].state, -1) << c.what;
        EXPECT_TRUE(found[0].used_by.empty()) << c.what;
    }
}

TEST(GroupTalks, NamesKindAndAddress)
{
    TalkSection s(0x10000);
    s.codes(text_at, {1, 0xffff});
    s.records(talks_test_va + 0x1a4, {{1, text_at}, {13}});
    const std::vector<extract::CommandArray> found = s.scan();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "bark_3001a4");
    EXPECT_EQ(found[0].commands[0].words[1], text_at);
}

TEST(GroupTalks, AnArrayNeedsAText)
{
    TalkSection s(0x10000);
    // Each record passes its own test and the end is there, so only the lack of a text can reject
    // the run.
    s.records(talks_test_va + 0x100, {{2, 0, 0, 5}, {5, 9}, {10}, {13}});
    EXPECT_TRUE(s.scan().empty());
}

TEST(GroupTalks, ResumesAfterAnArraySoArraysNeverOverlap)
{
    TalkSection s(0x10000);
    s.codes(text_at, {1, 0xffff});
    const std::uint32_t a = talks_test_va + 0x100;
    // The second text and the end would be an array of their own from a + 104.
    const std::uint32_t b = s.records(a, {{1, text_at}, {2, 0, 0, 1}, {1, text_at}, {13}});
    // The first array has four records, so this one begins 208 bytes after it, at the very address
    // where the scan must go on.
    s.records(b, {{1, text_at}, {13}});
    const std::vector<extract::CommandArray> found = s.scan();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].address, a);
    EXPECT_EQ(found[0].commands.size(), 4u);
    EXPECT_EQ(found[1].address, b);
}

TEST(GroupTalks, TextsOf8191CodesAtMost)
{
    {
        TalkSection s(0x10000);
        // The scan has to give up on this string by length.
        s.codes(talks_test_va + 0x4000, std::vector<std::uint16_t>(9000, 7)); // no end
        s.records(talks_test_va + 0x100, {{1, talks_test_va + 0x4000}, {13}});
        EXPECT_TRUE(s.scan().empty());
    }
    for (const bool fits : {true, false}) {
        TalkSection s(0x10000);
        // The end code isn't counted: 8191 codes and an end pass, 8192 and an end don't.
        std::vector<std::uint16_t> codes(fits ? 8191 : 8192, 7);
        codes.push_back(0xffff);
        s.codes(talks_test_va + 0x4000, codes);
        s.records(talks_test_va + 0x100, {{1, talks_test_va + 0x4000}, {13}});
        EXPECT_EQ(s.scan().size(), fits ? 1u : 0u) << fits;
    }
}

TEST(GroupTalks, StartsInRangeButMayEndPastIt)
{
    TalkSection s(0x10000);
    s.codes(text_at, {1, 0xffff});
    const std::uint32_t a = talks_test_va + 0x100;
    s.records(a, {{1, text_at}, {13}});
    // Only the first record has to fit the range. With a limit of a + 52 it just does, though the
    // end record lies beyond; one byte less leaves no start.
    EXPECT_EQ(s.scan(a, a + 52).size(), 1u);
    EXPECT_EQ(s.scan(a, a + 51).size(), 0u);
    EXPECT_EQ(s.scan(a + 4, a + 0x1000).size(), 0u);
    // A range starting below the section steps up to it 4 bytes at a time.
    EXPECT_EQ(s.scan(talks_test_va - 0x1000, a + 52).size(), 1u);
    // Starts are counted from the range's own beginning and not rounded to a word. From 2 bytes
    // off, steps of 4 pass a on both sides and never meet it.
    EXPECT_EQ(s.scan(talks_test_va - 0x1002, a + 52).size(), 0u);
}

TEST(GroupTalks, RecordsMustLieInTheSection)
{
    TalkSection s(0x200);
    s.codes(talks_test_va + 0x100, {1, 0xffff});
    // The end record would run past the section's virtual end.
    s.records(talks_test_va + 0x200 - 52 - 48, {{1, talks_test_va + 0x100}});
    s.put_u32(talks_test_va + 0x200 - 48, 13);
    EXPECT_TRUE(s.scan(talks_test_va, talks_test_va + 0x200).empty());
}

// A section table that claims more than the file holds: the bytes past the file read 0,
// and neither the scan nor its bounds run away.
TEST(GroupTalks, DamagedSectionSizesStayInTheFile)
{
    TalkSection s(0x1000);
    s.codes(talks_test_va + 0x800, {1, 0xffff});
    s.records(talks_test_va + 0x100, {{1, talks_test_va + 0x800}, {13}});
    // The sizes now claim nearly 4 GB, and the section's address plus its virtual size no longer
    // fits in 32 bits. The view must be cut to the 0x1000 bytes the file has.
    s.image.xbe.sections[0].raw_size = 0xFFFFFFF0;
    s.image.xbe.sections[0].virtual_size = 0xFFFFFFFF;
    std::vector<extract::CommandArray> out;
    const extract::SectionView view = extract::section_view(s.image.xbe, s.image.xbe.sections[0]);
    EXPECT_EQ(view.bytes.size(), 0x1000u);
    // The first word past the file and the last one inside it; the latter is 0 because nothing was
    // laid there.
    EXPECT_EQ(view.read_u32(0x1000), 0u);
    EXPECT_EQ(view.read_u32(0xFFC), 0u);
    extract::group_talks(view, talks_test_va, 0xFFFFFFFF, "bark", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].address, talks_test_va + 0x100);

    // With the data said to start beyond the file, no bytes remain to view.
    s.image.xbe.sections[0].raw_offset = 0xFFFFFF00;
    EXPECT_TRUE(extract::section_view(s.image.xbe, s.image.xbe.sections[0]).bytes.empty());
}

// The scan as the rule reads, with no skipping: each start walks its records afresh.
std::vector<std::uint32_t> talks_test_slow_scan(const extract::SectionView& v, std::uint32_t from,
                                                std::uint32_t to)
{
    std::vector<std::uint32_t> starts;
    // Counted in 64 bits so that adding 52 near the top of the address space can't wrap and keep
    // the loop running.
    for (std::uint64_t start = from; start + 52 <= to;) {
        // A range of 52 bytes has room for one start only, so nothing learned at an earlier start
        // can carry over.
        std::vector<extract::CommandArray> one;
        // group_talks over exactly one start reports that start's array, if any.
        extract::group_talks(v, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start + 52),
                             "x", one);
        if (!one.empty() && one[0].address == start) {
            starts.push_back(static_cast<std::uint32_t>(start));
            // After a hit the next start is behind the whole array, the same rule the full scan
            // follows; without it the two would differ on overlapping arrays.
            start += 52 * one[0].commands.size();
        } else {
            start += 4;
        }
    }
    return starts;
}

// Long runs of plausible records at every alignment, where skipping the starts known to
// fail must change nothing.
TEST(GroupTalks, SkippingKnownFailuresAgreesWithTheFullScan)
{
    // The fixed seed gives the same layouts on each run, so a failing round can be repeated.
    std::mt19937 random(52);
    for (int round = 0; round < 40; ++round) {
        TalkSection s(0x3000);
        // The string lies above 0x2e00, where the records stop, so they can't overwrite it.
        const std::uint32_t text = talks_test_va + 0x2f00;
        s.codes(text, {3, 0xffff});
        for (std::uint32_t at = talks_test_va; at + 52 <= talks_test_va + 0x2e00;) {
            switch (random() % 6) {
            case 0:
                at = s.records(at, {{1, text}});
                break;
            case 1:
                at = s.records(at, {{13}});
                break;
            case 2:
                at = s.records(at, {{2, 0, 0, 4}});
                break;
            case 3:
                at = s.records(at, {{10}});
                break;
            case 4:
                at = s.records(at, {{5, 1}});
                break;
            default:
                // A gap of 1 to 12 words never equals a full record of 13. It breaks the run and
                // shifts the records after it to another alignment, and its zero words fail as
                // opcode 0.
                at += 4 * (1 + random() % 12);
                break;
            }
        }
        const extract::SectionView view = extract::section_view(s.image.xbe, s.image.xbe.sections[0]);
        std::vector<extract::CommandArray> fast;
        extract::group_talks(view, talks_test_va, talks_test_va + 0x2e00, "x", fast);
        std::vector<std::uint32_t> fast_starts;
        for (const extract::CommandArray& a : fast)
            fast_starts.push_back(a.address);
        EXPECT_EQ(fast_starts, talks_test_slow_scan(view, talks_test_va, talks_test_va + 0x2e00)) << round;
        // Two empty lists would also agree, so each round must find at least one array for the
        // comparison to mean anything.
        EXPECT_FALSE(fast.empty());
    }
}

} // namespace
