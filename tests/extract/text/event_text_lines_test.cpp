/*
 * Checks the writer that turns arrays of event commands into text line files, one file for each
 * kind of array. The fixture lays glyph strings in an in-memory image, and the text commands carry
 * their addresses, so the writer has to follow address, codes and glyph map to reach the final
 * text. The expected output covers grouping, numbering, escaping, the line count and the manifest,
 * and the last test a write that fails midway.
 */
#include "extract/text/event_text_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/glyph_map.h"
#include "font_image.h"
#include "support/test_support.h"

namespace {

constexpr std::uint32_t kLinesSection = 0x300000;

struct LinesFixture {
    text_test::MemoryXbe image;
    extract::GlyphMap map;
    // Where the next string goes. It only moves up, so strings never overlap and earlier addresses
    // stay valid; together they must fit the section's 0x1000 bytes.
    std::uint32_t next = kLinesSection;

    LinesFixture()
    {
        image.add_section(".data", kLinesSection, 0x1000);
        map.glyphs.resize(extract::font_glyph_count);
        map.glyphs[0].text = "a";
        map.glyphs[1].text = "\xE3\x80\x80"; // the ideographic space
        // Holds quotes so that the output has to escape them.
        map.glyphs[2].text = "\"b\"";
    }
    // Pokes a glyph string and gives its address.
    std::uint32_t string(const std::vector<std::uint16_t>& codes)
    {
        // The address is taken before the codes move next on. The string {1} put first lies at
        // 0x300000 and takes 4 bytes with its 0xFFFF end, so the following one starts at 0x300004.
        const std::uint32_t at = next;
        for (std::uint16_t code : codes) {
            image.put_u16(next, code);
            next += 2;
        }
        image.put_u16(next, 0xFFFF);
        next += 2;
        return at;
    }
};

extract::EventCommand lines_command(std::uint32_t opcode, std::uint32_t operand = 0)
{
    extract::EventCommand command;
    command.words[0] = opcode;
    command.words[1] = operand;
    return command;
}

extract::CommandArray lines_array(const std::string& name, const std::string& kind, std::uint32_t address,
                                  std::vector<extract::EventCommand> commands)
{
    extract::CommandArray array;
    array.name = name;
    array.kind = kind;
    array.address = address;
    array.commands = std::move(commands);
    // The end record is added for the caller, so even an array made from an empty list holds one
    // command.
    array.commands.push_back(lines_command(extract::event_op_end));
    return array;
}

std::string lines_head(const std::string& kind)
{
    return ";; " + kind +
           " lines: (text \"<script>.<command>\" \"UTF-8\"), the command being the record that draws it\n"
           ";; (docs/text-and-scripts.md)\n";
}

TEST(WriteEventTextLines, GroupsByKindWithFuriganaAndHeads)
{
    LinesFixture f;
    const std::uint32_t one_space = f.string({1});
    const std::uint32_t two_spaces = f.string({1, 1});
    const std::uint32_t a = f.string({0, 0xFFFE, 0});
    const std::uint32_t b = f.string({2});
    using extract::event_op_text;
    // Two talk arrays stand around a bark one, so the writer has to gather a kind from separate
    // places. Numbers in the ids are record positions: in talk_30 the lone space at 0 gives no
    // line and the wait at 2 is passed over, yet both use up a number, leaving 1, 3 and 4.
    const std::vector<extract::CommandArray> arrays = {
        lines_array("talk_30", "talk", 0xABC0,
                    {lines_command(event_op_text, one_space), lines_command(event_op_text, a),
                     lines_command(extract::event_op_wait), lines_command(event_op_text, two_spaces),
                     lines_command(event_op_text, b)}),
        lines_array("bark_1d0", "bark", 0x1D0, {lines_command(extract::event_op_wait)}),
        lines_array("talk_31", "talk", 0xABF0, {lines_command(event_op_text, b)}),
    };
    qt_test::TempDir dir;
    FamilyManifest manifest;
    std::int32_t lines = 0;
    ASSERT_TRUE(
        extract::write_event_text_lines(f.image.xbe, f.map, arrays, dir.path().string(), manifest, lines));
    // Four text lines are written but 3 are counted: the one marked furigana is left out of the
    // total and of the manifest's lines.
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(qt_test::read_file(dir / "talk.sexp"),
              lines_head("talk") + "\n;; talk_30 at 0xabc0\n"
                                   "(text \"talk_30.1\" \"a\\na\")\n"
                                   "(text \"talk_30.3\" \"\xE3\x80\x80\xE3\x80\x80\" (furigana))\n"
                                   "(text \"talk_30.4\" \"\\\"b\\\"\")\n"
                                   "\n;; talk_31 at 0xabf0\n"
                                   "(text \"talk_31.0\" \"\\\"b\\\"\")\n");
    EXPECT_EQ(qt_test::read_file(dir / "bark.sexp"), lines_head("bark") + "\n;; bark_1d0 at 0x1d0\n");
    // bark comes before talk although talk came first in the input, and a kind without any text
    // still gets its file and entry.
    EXPECT_EQ(manifest.entries,
              (std::vector<std::string>{"(text-lines (group bark) (file \"text/bark.sexp\") (lines 0))",
                                        "(text-lines (group talk) (file \"text/talk.sexp\") (lines 3))"}));
}

TEST(WriteEventTextLines, AnEmptyListWritesNothing)
{
    LinesFixture f;
    qt_test::TempDir dir;
    FamilyManifest manifest;
    std::int32_t lines = 0;
    ASSERT_TRUE(
        extract::write_event_text_lines(f.image.xbe, f.map, {}, dir.path().string(), manifest, lines));
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(WriteEventTextLines, AFailedFileStopsAndKeepsTheEarlierOnes)
{
    LinesFixture f;
    qt_test::TempDir dir;
    // On Linux /dev/full opens normally but refuses the data, so the failure comes while writing
    // or closing, not at the open.
    std::filesystem::create_symlink("/dev/full", dir / "bio.sexp");
    // Files are written in name order, not in this order: bark succeeds, bio fails and talk is
    // never begun.
    const std::vector<extract::CommandArray> arrays = {lines_array("talk_1", "talk", 0x10, {}),
                                                       lines_array("bio_2", "bio", 0x20, {}),
                                                       lines_array("bark_3", "bark", 0x30, {})};
    FamilyManifest manifest;
    std::int32_t lines = 0;
    EXPECT_FALSE(
        extract::write_event_text_lines(f.image.xbe, f.map, arrays, dir.path().string(), manifest, lines));
    EXPECT_TRUE(std::filesystem::exists(dir / "bark.sexp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "talk.sexp"));
    EXPECT_EQ(manifest.entries.size(), 1u);
}

} // namespace
