/*
 * Feeds hand-built command arrays to write_script_commands and compares the whole script text, and
 * how far the caller's counter moved, with expected values. CommandsText puts a few glyph strings
 * into an in-memory executable; text commands carry the addresses of those strings, and the writer
 * reads them back through the letter map. The table test shares one executable between its rows
 * but gives every row its own array and counter. The last test points a text command at an address
 * outside the executable's only section.
 */
#include "extract/scripts/script_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fixture.h"

namespace {

using extract::EventCommand;
using scripts_test::command;
using scripts_test::one_f;

// The commands hold only addresses, so this object has to stay alive while the writer runs; both
// tests keep one as a local. Strings lie 0x100 bytes apart, which puts slot 3 at 0x300300.
struct CommandsText {
    scripts_test::TextXbe xbe;
    std::uint32_t ab, c, space, two_spaces, two_lines;

    CommandsText()
    {
        ab = xbe.add(0, {0, 1});
        c = xbe.add(1, {2});
        space = xbe.add(2, {scripts_test::space_glyph});
        two_spaces = xbe.add(3, {scripts_test::space_glyph, scripts_test::space_glyph});
        // 0xFFFE parts two lines inside one string: glyphs 3 and 4 are D and E, and the expected
        // reading is "D / E". add() appends the closing 0xFFFF itself.
        two_lines = xbe.add(4, {3, 0xFFFE, 4});
    }
};

// A text with the settings most lines use: speed 3 at (100, 200), white, plain sizes.
EventCommand commands_text(std::uint32_t at, std::uint32_t speed = 3)
{
    // Word order is opcode, text address, speed, flags, x, y, color, two sizes, texture. Flags 0,
    // sizes 18 18 and texture 0 leave no form in the output, which keeps the expected lines short.
    return command({1, at, speed, 0, 100, 200, 0xFFFFFFFF, 18, 18, 0});
}

// The length is word 3, not word 1; the two words between are left 0.
const EventCommand commands_wait = command({2, 0, 0, 30});
const EventCommand commands_end = command({13});

struct CommandsCase {
    const char* what;
    std::vector<EventCommand> commands;
    std::string lines;
    // How much the counter must grow: one for every command except a text consumed as furigana.
    // Furigana, text, wait and end give 3, while a skipped text still counts, so the five commands
    // of that row give 5.
    std::int32_t counted;
};

std::vector<CommandsCase> commands_cases(const CommandsText& t)
{
    // Every setting differs from those of commands_text, so a writer that took position, color,
    // sizes or texture from the furigana would break the first row's expected line.
    const EventCommand furigana = command({1, t.c, 1, 0, 7, 8, 0x11223344, 20, 22, 5});
    // Words are given unsigned but coordinates, speed and waits print signed, so 0xFFFFFFFC
    // becomes -4. In portrait flags, bits 1, 2 and 4 have named forms; any other bit makes the
    // writer add the whole word: 5 gives (fade-in) (still), while 9 gives (fade-in) (flags 0x9).
    // Text ids use the command's index in the array, not a count of texts, hence "t.2" after a
    // text and a wait.
    return {
        {"a pair, a wait and the end",
         {furigana, commands_text(t.ab), commands_wait, commands_end},
         "  (label page-0)\n"
         "  (text \"t.1\" (at 100 200) (speed 3) (color 0xffffffff) (furigana \"t.0\")) ; AB\n"
         "  (wait 30)\n  (label page-1)\n  (end)",
         3},
        {"three texts in a row",
         {commands_text(t.c), commands_text(t.ab), commands_text(t.two_lines), commands_end},
         "  (label page-0)\n"
         "  (text \"t.1\" (at 100 200) (speed 3) (color 0xffffffff) (furigana \"t.0\")) ; AB\n"
         "  (text \"t.2\" (at 100 200) (speed 3) (color 0xffffffff)) ; D / E\n  (end)",
         3},
        {"a text after a lone text is skipped",
         {commands_text(t.ab), commands_wait, commands_text(t.c), commands_text(t.two_lines), commands_end},
         "  (label page-0)\n"
         "  (text \"t.0\" (at 100 200) (speed 3) (color 0xffffffff)) ; AB\n"
         "  (wait 30)\n  (label page-1)\n"
         "  (text-skipped \"t.2\")\n"
         "  (text \"t.3\" (at 100 200) (speed 3) (color 0xffffffff)) ; D / E\n  (end)",
         5},
        {"a furigana of one ideographic space is no furigana",
         {commands_text(t.space), commands_text(t.ab), commands_end},
         "  (label page-0)\n  (text \"t.1\" (at 100 200) (speed 3) (color 0xffffffff)) ; AB\n  (end)",
         2},
        {"two ideographic spaces are a furigana",
         {commands_text(t.two_spaces), commands_text(t.ab), commands_end},
         "  (label page-0)\n"
         "  (text \"t.1\" (at 100 200) (speed 3) (color 0xffffffff) (furigana \"t.0\")) ; AB\n  (end)",
         2},
        {"flags, sizes and texture of the main text, never of the furigana",
         {command({1, t.c, 0, 0, 0, 0, 0, 18, 18, 0}),
          command({1, t.ab, 0xFFFFFFFF, 0x10, 0xFFFFFFFC, 5, 0xff, 18, 20, 7}), commands_end},
         "  (label page-0)\n  (text \"t.1\" (at -4 5) (speed -1) (flags 0x10) (color 0xff) (furigana-size 18 "
         "20) "
         "(texture 7) (furigana \"t.0\")) ; AB\n  (end)",
         2},
        {"furigana sizes 20 18",
         {command({1, t.ab, 0, 0, 0, 0, 0, 20, 18, 0}), commands_end},
         "  (label page-0)\n  (text \"t.0\" (at 0 0) (speed 0) (color 0x0) (furigana-size 20 18)) ; AB\n  "
         "(end)",
         2},
        {"portrait flags 5: fade-in and still, no flags form",
         {command({4, 1, 2, 10, 20, 3, 0xFF00FF00, 5, 0, 0, 0, one_f, one_f}), commands_end},
         "  (label page-0)\n  (portrait roy 2 (at 10 20) (order 3) (color 0xff00ff00) (fade-in) (still))\n  "
         "(end)",
         2},
        {"portrait flags 9: fade-in and the whole word",
         {command({4, 0, 1, 0, 0, 0, 0, 9, 0, 0, 0, one_f, one_f}), commands_end},
         "  (label page-0)\n  (portrait yuki 1 (at 0 0) (order 0) (color 0x0) (fade-in) (flags 0x9))\n  "
         "(end)",
         2},
        {"portrait actors past the names and negative as numbers, fade-out",
         {command({4, 3, 0, 0, 0, 0, 0, 2, 0, 0, 0, one_f, one_f}),
          command({4, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0x80000000, 0, 0, 0, one_f, one_f}), commands_end},
         "  (label page-0)\n  (portrait 3 0 (at 0 0) (order 0) (color 0x0) (fade-out))\n"
         "  (portrait -1 0 (at 0 0) (order 0) (color 0x0) (flags 0x80000000))\n  (end)",
         3},
        {"a sprite with flags 0 and one with flags",
         {command({3, 12, 0xFFFFFFFB, 6, 2, 0xFFFFFFFF, 0, 0, 0, 0, 0, one_f, one_f}),
          command({3, 1, 2, 3, 4, 5, 8, 0, 0, 0, 0, one_f, one_f}), commands_end},
         "  (label page-0)\n  (sprite 12 (at -5 6) (order 2) (color 0xffffffff))\n"
         "  (sprite 1 (at 2 3) (order 4) (color 0x5) (flags 0x8))\n  (end)",
         3},
        {"delay, page-wait and the pages after two waits",
         {command({5, 40}), command({10}), commands_wait, command({2, 0, 0, 0xFFFFFFFF}), commands_end},
         "  (label page-0)\n  (delay 40)\n  (page-wait)\n  (wait 30)\n  (label page-1)\n"
         "  (wait -1)\n  (label page-2)\n  (end)",
         5},
        {"an unknown opcode as its words",
         {command({7, 1, 0xFFFFFFFE, 3, 0, 0, 0, 0, 0, 0, 0, 0, 12}), commands_end},
         "  (label page-0)\n  (op 7 1 -2 3 0 0 0 0 0 0 0 0 12)\n  (end)",
         2},
        {"an array without its end ends on a line feed",
         {commands_wait},
         "  (label page-0)\n  (wait 30)\n  (label page-1)\n",
         1},
    };
}

TEST(WriteScriptCommands, TableOfSequences)
{
    const CommandsText t;
    const extract::GlyphMap map = scripts_test::letter_map();
    const extract::ScriptNames names = scripts_test::names();
    for (const CommandsCase& c : commands_cases(t)) {
        const extract::CommandArray array = scripts_test::array("t", c.commands);
        // Starting at 100 instead of 0 shows that the writer adds to the caller's value and does
        // not overwrite it.
        std::int32_t counter = 100;
        EXPECT_EQ(extract::write_script_commands(t.xbe.image.xbe, map, names, array, counter), c.lines)
            << c.what;
        EXPECT_EQ(counter, 100 + c.counted) << c.what;
    }
}

TEST(WriteScriptCommands, AnUnreadableTextHasAnEmptyReading)
{
    const CommandsText t;
    // Address 0x10 lies far below the text section at 0x300000, so no string can be read there.
    // The empty result is not the single ideographic space that cancels a furigana, so the pair
    // stands and "talk_30.0" is still referenced.
    const extract::CommandArray array =
        scripts_test::array("talk_30", {commands_text(0x10), commands_text(t.ab), commands_end});
    std::int32_t counter = 0;
    EXPECT_EQ(
        extract::write_script_commands(t.xbe.image.xbe, scripts_test::letter_map(), scripts_test::names(),
                                       array, counter),
        "  (label page-0)\n"
        "  (text \"talk_30.1\" (at 100 200) (speed 3) (color 0xffffffff) (furigana \"talk_30.0\")) ; AB\n"
        "  (end)");
}

} // namespace
