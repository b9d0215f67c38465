/*
 * Checks the scripts and the font of the made-up disc by running the talk extraction and the glyph
 * map builder on its executable. Both tests get a parsed image from the same helper, which builds
 * the disc in memory, so no game folder is written. The talk test follows addresses from the
 * extracted commands back into the image to read the text they point at.
 */
#include "make_test_disc/disc_scripts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "extract/text/talk_state_arrays.h"
#include "make_test_disc/disc_tables.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/xbe_image.h"

namespace {

// Uses EXPECT because a gtest ASSERT returns without a value and cannot stand in a function that
// returns an image. If the build leaves no files, at(0) throws instead of reading past the end.
XbeImage scripts_test_xbe(std::uint32_t seed)
{
    std::vector<TestDiscFile> files;
    std::string error;
    EXPECT_TRUE(build_test_disc(seed, files, error)) << error;
    XbeImage image;
    EXPECT_TRUE(xbe_parse(image, files.at(0).bytes, "default.xbe", error)) << error;
    return image;
}

TEST(DiscScripts, EveryTalkStateHasItsConversationWithOneText)
{
    for (const std::uint32_t seed : {1u, 77u}) {
        SCOPED_TRACE(seed);
        const XbeImage xbe = scripts_test_xbe(seed);
        std::vector<extract::CommandArray> arrays;
        std::string error;
        ASSERT_TRUE(extract::extract_talks(xbe, arrays, error)) << error;
        // Guards the indexing below. There may be more arrays than talk states, but the first ones
        // must follow the order of talk_state_arrays.
        ASSERT_GE(arrays.size(), std::size(extract::talk_state_arrays));
        for (std::size_t k = 0; k < std::size(extract::talk_state_arrays); ++k) {
            const extract::CommandArray& talk = arrays[k];
            EXPECT_EQ(talk.kind, "talk");
            EXPECT_EQ(talk.state, extract::talk_state_arrays[k].state);
            ASSERT_EQ(talk.commands.size(), 2u) << talk.name;
            EXPECT_EQ(talk.commands[0].opcode(), extract::event_op_text);
            EXPECT_EQ(talk.commands[1].opcode(), extract::event_op_end);
            // Glyph, line break, glyph, end: each glyph one of the font's paired elements.
            const std::uint32_t text = talk.commands[0].words[1];
            // The text starts straight after the two commands, so its address is the array's
            // address plus two command sizes.
            EXPECT_EQ(text, talk.address + 2 * sizeof(extract::EventCommand));
            EXPECT_LT(xbe_read_u16(xbe, text), test_disc_font_pairs().size());
            EXPECT_EQ(xbe_read_u16(xbe, text + 2), 0xFFFE);
            EXPECT_LT(xbe_read_u16(xbe, text + 4), test_disc_font_pairs().size());
            EXPECT_EQ(xbe_read_u16(xbe, text + 6), 0xFFFF);
        }
    }
}

TEST(DiscScripts, EveryGlyphOfTheFontReadsAsACharacter)
{
    const XbeImage xbe = scripts_test_xbe(1);
    extract::GlyphMap map;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(xbe, map, error)) << error;
    // Glyphs are counted per font element, repeated codes included. The map keyed by code is two
    // entries shorter, because two codes are held by two glyphs each.
    ASSERT_EQ(map.glyphs.size(), static_cast<std::size_t>(kTestDiscFontGlyphs));
    for (const extract::Glyph& glyph : map.glyphs)
        EXPECT_FALSE(glyph.text.empty()) << std::hex << glyph.sjis;
    // The glyphs past the pairs reuse no earlier code.
    EXPECT_EQ(map.by_sjis.size(), kTestDiscFontGlyphs - 2u);
}

} // namespace
