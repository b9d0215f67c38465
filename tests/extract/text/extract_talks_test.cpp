/*
 * Runs extract_talks over executables built in memory and checks the command arrays it returns,
 * its error text and what a failure leaves in the list. The helpers write JSON pieces, each naming
 * an address and what lies there, and talk_xbe turns the joined document into an image that holds
 * the story conversations of talk_state_arrays unless a skip entry drops one. The first tests
 * cover those 110 conversations and the ways the count or the sections can be wrong. The last adds
 * arrays of other kinds and words that point at them, then checks how each reference is described
 * in used_by.
 */
#include "extract/text/extract_talks.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/talk_state_arrays.h"
#include "font_image.h"
#include "talk_fixture.h"

namespace {

std::string talks_test_n(std::uint64_t v)
{
    return std::to_string(v);
}

// A minimal array (a text, its end, the text's string after them) as pokes of the builder.
std::string talks_test_array(std::uint32_t va)
{
    // The text's address is the array's own plus 104, the size of two 52-byte records, so the
    // string starts right behind them: an array at 0xD4D000 has its string at 0xD4D068. Each array
    // needs talks_test_string called with the same address, or its text points at codes that were
    // not laid.
    return R"({"va": )" + talks_test_n(va) + R"(, "records": [[1, )" + talks_test_n(va + 104) + "], [13]]}";
}
std::string talks_test_string(std::uint32_t va)
{
    return R"({"va": )" + talks_test_n(va + 104) + R"(, "codes": [5, 6]})";
}
std::string talks_test_word(std::uint32_t va, std::uint32_t value)
{
    return R"({"va": )" + talks_test_n(va) + R"(, "values": [)" + talks_test_n(value) + "]}";
}

std::string talks_test_hex(const char* format, std::uint32_t v)
{
    // The format must take exactly one unsigned value; text longer than 63 characters would be
    // cut.
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

TEST(ExtractTalks, TheStoryConversationsInStateOrder)
{
    const XbeImage xbe = text_test::talk_xbe("{}");
    // Three leftover entries go in, so a size of 110 afterwards shows that the list is replaced
    // and not added to.
    std::vector<extract::CommandArray> talks(3);
    std::string error;
    ASSERT_TRUE(extract::extract_talks(xbe, talks, error)) << error;
    // The states run without a gap from 0x30 to 0x9d: 0x9d - 0x30 + 1 = 110.
    ASSERT_EQ(talks.size(), 110u);
    for (std::size_t k = 0; k < talks.size(); ++k) {
        const extract::CommandArray& t = talks[k];
        EXPECT_EQ(t.name, talks_test_hex("talk_%02x", static_cast<std::uint32_t>(0x30 + k)));
        EXPECT_EQ(t.kind, "talk");
        EXPECT_EQ(t.state, static_cast<std::int32_t>(0x30 + k));
        EXPECT_EQ(t.address, extract::talk_state_arrays[k].address);
        ASSERT_EQ(t.commands.size(), 2u);
        EXPECT_EQ(t.commands[0].opcode(), 1u);
        EXPECT_EQ(t.commands[0].words[1], t.address + 104);
        EXPECT_EQ(t.commands[1].opcode(), 13u);
        EXPECT_TRUE(t.used_by.empty());
    }
    EXPECT_EQ(talks.front().name, "talk_30");
    EXPECT_EQ(talks.back().name, "talk_9d");
}

TEST(ExtractTalks, AMissingConversationStopsAtItsState)
{
    // State 65 is 0x41, the form the error message prints.
    const XbeImage xbe = text_test::talk_xbe(R"({"skip": [65]})");
    std::vector<extract::CommandArray> talks;
    std::string error;
    EXPECT_FALSE(extract::extract_talks(xbe, talks, error));
    EXPECT_EQ(error, "no command array at 0xd4d180 for state 0x41");
    // The 17 conversations before the failing state stay in the list, unlike the missing-section
    // failure, which empties it.
    EXPECT_EQ(talks.size(), 0x41u - 0x30u);
}

TEST(ExtractTalks, AnArrayTheTableDoesNotName)
{
    // This lies 0x180 bytes below the conversation of state 0x41, at 0xd4d180, and no entry of
    // talk_state_arrays has it. The table's arrays are still delivered; only the count gives the
    // extra one away, and it is not added.
    const std::uint32_t extra = 0xD4D000;
    const XbeImage xbe = text_test::talk_xbe(R"({"commands": [)" + talks_test_array(extra) +
                                             R"(], "glyph_strings": [)" + talks_test_string(extra) + "]}");
    std::vector<extract::CommandArray> talks;
    std::string error;
    EXPECT_FALSE(extract::extract_talks(xbe, talks, error));
    EXPECT_EQ(error, "EVENTSEG holds 111 arrays, not 110");
    EXPECT_EQ(talks.size(), 110u);
}

struct NoSectionCase {
    const char* what;
    std::vector<const char*> names;
};

TEST(ExtractTalks, NeedsBothSections)
{
    // Each section must be found by its exact name. In the third case neither the longer .data2
    // nor the shorter .dat may pass for .data.
    const NoSectionCase cases[] = {
        {"no EVENTSEG", {".text", ".data"}},
        {"no .data", {".text", "EVENTSEG"}},
        {"names compared in full", {".data2", "EVENTSEG", ".dat"}},
        {"nothing", {}},
    };
    for (const NoSectionCase& c : cases) {
        text_test::MemoryXbe image;
        // Sections of 0x100 bytes placed 0x1000 apart never overlap, so only their names decide
        // the result.
        std::uint32_t va = 0x100000;
        for (const char* name : c.names) {
            image.add_section(name, va, 0x100);
            va += 0x1000;
        }
        // Two leftover entries show that this failure clears the list.
        std::vector<extract::CommandArray> talks(2);
        std::string error;
        EXPECT_FALSE(extract::extract_talks(image.xbe, talks, error)) << c.what;
        EXPECT_EQ(error, "the XBE has no EVENTSEG or .data section") << c.what;
        EXPECT_TRUE(talks.empty()) << c.what;
    }
}

// The three addresses ascend from bio to bark to maker, which is why the results are expected in
// that order behind the story conversations, at 110, 111 and 112.
constexpr std::uint32_t bio_at = 0x1DE230;
constexpr std::uint32_t bark_at = 0x300000;
constexpr std::uint32_t maker_at = 0x40E180;
constexpr std::uint32_t waits_at = 0x291260 + 0x100;

// The other kinds in .data and a reference of every form to them.
std::string talks_test_kinds()
{
    const std::uint32_t talk_30 = extract::talk_state_arrays[0].address;
    const std::uint32_t talk_31 = extract::talk_state_arrays[1].address;
    const std::uint32_t talk_32 = extract::talk_state_arrays[2].address;
    const std::uint32_t talk_33 = extract::talk_state_arrays[3].address;
    std::string words = "[";
    // Each pair is the address of a word and the array address stored there. A reaction profile
    // has 35 columns of 4 bytes, so the last slot, 0x24A0 / 4 = 2344, is 35 * 66 + 34: profile 66,
    // column 34. Song rows are 428 bytes long with the talk at offset 416.
    const std::pair<std::uint32_t, std::uint32_t> refs[] = {
        {0x1B3520 + 4 * (35 * 2 + 5), bark_at}, // reaction profile 2, column 5
        {0x1B3520 + 0x24A0, bark_at},           // the last slot
        {0x1EFCC8 + 428 * 3 + 416, bio_at},     // a song's talk
        {0x1EFCC8 + 428 * 3 + 412, bio_at},     // the same row, another field
        {0x1EFCC8 + 428 * 80 + 416, bio_at},    // the last song
        {0x1FDCA8 + 8, talk_30},                // the third dealer talk
        {0x1FDCA8 + 12, talk_30},               // past the dealer talks
        {0x200000, maker_at},
        {0xEC5000, maker_at}, // in EVENTSEG
        {0x500010, talk_32},  // in .rdata
        {0x600010, talk_33},  // in .data2, never searched
    };
    for (const auto& [va, value] : refs)
        words += (words.size() > 1 ? ", " : "") + talks_test_word(va, value);
    // The byte pokes below spell addresses lowest byte first, so 80e14000 is 0x40E180, and
    // __builtin_bswap32 puts the talks in the same order. Their decimal addresses are 0x200102,
    // 0x11003 and 0x11010.
    words += "]";
    // A reference 2 bytes off a word in .data is not one.
    const std::string bytes = R"([{"va": 2097410, "hex": ")" + std::string("80e14000") + R"("},
        {"va": 69635, "hex": ")" +
                              talks_test_hex("%08x", __builtin_bswap32(talk_31)) + R"("},
        {"va": 69648, "hex": ")" +
                              talks_test_hex("%08x", __builtin_bswap32(talk_30)) + R"("}])";
    // Two of these arrays must not be found: the one at 0x600100 lies in .data2, and the one at
    // waits_at has a wait and a delay but no text.
    return R"({"commands": [)" + talks_test_array(bio_at) + ", " + talks_test_array(bark_at) + ", " +
           talks_test_array(maker_at) + ", " + talks_test_array(0x600100) + R"(,
        {"va": )" +
           talks_test_n(waits_at) + R"(, "records": [[2, 0, 0, 9], [5, 3], [13]]}],
        "glyph_strings": [)" +
           talks_test_string(bio_at) + ", " + talks_test_string(bark_at) + ", " +
           talks_test_string(maker_at) + ", " + talks_test_string(0x600100) + R"(],
        "words": )" +
           words + R"(, "bytes": )" + bytes + R"(,
        "extra_sections": [{"name": ".rdata", "va": 5242880, "vsize": 256, "rsize": 256},
                           {"name": ".data2", "va": 6291456, "vsize": 4096, "rsize": 4096}]})";
}

TEST(ExtractTalks, OtherKindsAndWhereTheyAreUsed)
{
    const XbeImage xbe = text_test::talk_xbe(talks_test_kinds());
    std::vector<extract::CommandArray> talks;
    std::string error;
    ASSERT_TRUE(extract::extract_talks(xbe, talks, error)) << error;
    // 110 conversations plus one bio, one bark and one maker.
    ASSERT_EQ(talks.size(), 113u);
    const extract::CommandArray& bio = talks[110];
    const extract::CommandArray& bark = talks[111];
    const extract::CommandArray& maker = talks[112];
    EXPECT_EQ(bio.name, "bio_1de230");
    EXPECT_EQ(bio.kind, "bio");
    EXPECT_EQ(bio.state, -1);
    EXPECT_EQ(bark.name, "bark_300000");
    EXPECT_EQ(bark.address, bark_at);
    EXPECT_EQ(maker.name, "maker_40e180");
    EXPECT_EQ(maker.kind, "maker");

    EXPECT_EQ(bark.used_by,
              (std::vector<std::string>{"(reaction-profile 2 5 lost)", "(reaction-profile 66 34 camo-on)"}));
    // The expected lists run by ascending address of the reference: 0x1EFCC8 + 428 * 3 + 412 is
    // 0x1F0368, 4 bytes before the talk field of song 3, so the plain data entry comes first.
    EXPECT_EQ(bio.used_by, (std::vector<std::string>{talks_test_hex("(data 0x%x)", 0x1EFCC8 + 428 * 3 + 412),
                                                     "(music 3)", "(music 80)"}));
    EXPECT_EQ(maker.used_by, (std::vector<std::string>{"(data 0x200000)", "(data 0xec5000)"}));
    EXPECT_EQ(talks[0].used_by,
              (std::vector<std::string>{"(code 0x11010)", "(dealer-talk 2)", "(data 0x1fdcb4)"}));
    // A reference in code counts at an odd address, while the one in .data 2 bytes off a word was
    // left out of maker's list.
    EXPECT_EQ(talks[1].used_by, (std::vector<std::string>{"(code 0x11003)"}));
    EXPECT_EQ(talks[2].used_by, (std::vector<std::string>{"(data 0x500010)"}));
    EXPECT_TRUE(talks[3].used_by.empty());
}

} // namespace
