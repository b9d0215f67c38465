/*
 * Compiles small talk scripts from a temporary folder and checks the ops, texts and errors that
 * come out. The fixture writes the script and text files before each test, and compile runs them
 * through compile_talk_script with a three-letter font. The tests cover how a name leads to its
 * files and script, what each form turns into, what a failure leaves behind, and how numbers are
 * read.
 */
#include "story/compile_talk_script.h"

#include <gtest/gtest.h>

#include "story/font_atlas.h"
#include "story/talk_script.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"

namespace {

// A font whose glyph map sends A, B and C to glyphs 1, 2 and 3.
FontAtlas abc_font()
{
    FontAtlas font;
    font.glyphs = {{'A', 1}, {'B', 2}, {'C', 3}};
    // Four entries cover glyph numbers 0 to 3, so the highest one in the map, 3, is still in
    // range.
    font.left.assign(4, 0);
    font.advance.assign(4, 18);
    return font;
}

// Holds the outcome of one call: error explains it when ok is false, and script counts only when
// ok is true.
struct Compiled {
    bool ok = false;
    TalkScript script;
    std::string error;
};

// Starts from an empty result each time, so nothing carries over from an earlier script. The
// folder passed on is the one that holds scripts/ and text/.
Compiled compile(const qt_test::TempDir& dir, std::string_view name)
{
    Compiled c;
    c.ok = compile_talk_script(c.script, abc_font(), dir.path().string(), name, c.error);
    return c;
}

class CompileTalkScript : public ::testing::Test {
protected:
    // A name up to its first underscore picks the pair of files, so bark_1c reads
    // scripts/bark.sexp and text/bark.sexp. The talk scripts differ: each has a script file of its
    // own, and they share text/talk.sexp.
    void SetUp() override
    {
        qt_test::write_file(dir / "text/talk.sexp", "(text k1 \"AB\") (text k2 \"C\")\n");
        qt_test::write_file(
            dir / "scripts/talk_5f.sexp",
            "(script talk_5f (state 0x5f) (text k1 (at 10 20) (speed 3) (color 0xff000000)))\n");
        // Named with a capital X, to show that this spelling is taken as a plain name and not as a
        // number.
        qt_test::write_file(dir / "scripts/0X5f.sexp", "(script 0X5f (wait 2))\n");
        qt_test::write_file(dir / "text/0X5f.sexp", "");
        qt_test::write_file(dir / "text/bark.sexp", "(text b \"A\") (text b \"B\") (other b \"C\")\n");
        // The two scripts called bark_1c begin with different ops, so the first op tells which one
        // was compiled.
        qt_test::write_file(dir / "scripts/bark.sexp",
                            ";; barks\n(script bark_1b (end))\n(script bark_1c (text b) (end))\n"
                            "(script bark_1c (wait 9))\n");
        // Empty but needed: a script whose text file is missing does not compile.
        qt_test::write_file(dir / "text/pepper.sexp", "");
        qt_test::write_file(dir / "scripts/pepper.sexp",
                            "(script pepper_talk_script (state))\n"
                            "(script pepper_a (wait 1) (end) (delay 4) (text missing))\n"
                            "(script pepper_b (portrait pepper 2 (at 3 4) (order 7)) (portrait 12 2 (at 3 4) "
                            "(order 7)) (portrait Pepper) (portrait roy 1 (fade-in) (still)) (portrait roy 1 "
                            "(fade-in) (still) (flags 0x10)) (op 300 4 9) (unknown 1) (end))\n"
                            "(script pepper_c (op 1 5) (sprite -2 (at 1 2) (order 3) (color 0xffffffff) "
                            "(flags 8)))\n");
    }
    // gtest builds a new fixture for each test, so files that one test adds are not seen by the
    // others.
    qt_test::TempDir dir;
};

// A TalkOp left at its defaults is an end op, which is what the compiler appends.
TalkOp end_op()
{
    return TalkOp{};
}

TEST_F(CompileTalkScript, NamesAndFiles)
{
    // The lower case 0x5f is turned into the name talk_5f, and both the file and the script are
    // found under that name.
    const Compiled hex = compile(dir, "0x5f");
    ASSERT_TRUE(hex.ok) << hex.error;
    EXPECT_EQ(hex.script.name, "talk_5f");
    EXPECT_EQ(hex.script.state, 0x5f);
    ASSERT_EQ(hex.script.ops.size(), 2u);
    // "AB" becomes glyphs 1 and 2 and an end mark. The unused k2 is not in the list, so texts
    // holds just what the script refers to.
    EXPECT_EQ(hex.script.texts, (std::vector<GameText>{{1, 2, kGameTextEnd}}));
    TalkOp text;
    text.type = kTalkOpText;
    text.text_index = 0;
    text.speed = 3;
    text.x = 10;
    text.y = 20;
    text.colour = 0xff000000u;
    // The whole op is compared, so fields not set above must have kept their defaults.
    EXPECT_EQ(hex.script.ops[0], text);
    EXPECT_EQ(hex.script.ops[1], end_op());

    const Compiled capital = compile(dir, "0X5f");
    ASSERT_TRUE(capital.ok) << capital.error;
    EXPECT_EQ(capital.script.name, "0X5f");
    // Without a (state ...) form the state is -1, unlike the empty form further down, which gives
    // 0.
    EXPECT_EQ(capital.script.state, -1);

    // The first of two scripts of one name; the later text of one key.
    const Compiled bark = compile(dir, "bark_1c");
    ASSERT_TRUE(bark.ok) << bark.error;
    ASSERT_EQ(bark.script.ops.size(), 2u);
    EXPECT_EQ(bark.script.ops[0].type, kTalkOpText);
    // Key b is given twice as a text and the later "B", glyph 2, wins. The (other b "C") form is
    // no text and is passed over.
    EXPECT_EQ(bark.script.texts, (std::vector<GameText>{{2, kGameTextEnd}}));

    const Compiled pepper = compile(dir, "pepper_talk_script");
    ASSERT_TRUE(pepper.ok) << pepper.error;
    EXPECT_EQ(pepper.script.state, 0); // an empty (state)
    EXPECT_EQ(pepper.script.ops, std::vector<TalkOp>{end_op()});
}

TEST_F(CompileTalkScript, OpValues)
{
    const Compiled a = compile(dir, "pepper_a");
    ASSERT_TRUE(a.ok) << a.error;
    std::vector<std::uint8_t> types;
    for (const TalkOp& op : a.script.ops)
        types.push_back(op.type);
    // Ops after an (end) are kept and an end op appended.
    EXPECT_EQ(types,
              (std::vector<std::uint8_t>{kTalkOpWait, kTalkOpEnd, kTalkOpDelay, kTalkOpText, kTalkOpEnd}));
    EXPECT_EQ(a.script.ops[2].arg, 4);
    // A delay has no colour of its own and keeps the default, all bits set, while a text without
    // one gets 0.
    EXPECT_EQ(a.script.ops[2].colour, 0xffffffffu);
    EXPECT_EQ(a.script.ops[3].colour, 0u); // no (color ...): invisible
    // An unknown text key is no error: the op stays and its text is just the end mark.
    EXPECT_EQ(a.script.texts, std::vector<GameText>{{kGameTextEnd}});

    const Compiled b = compile(dir, "pepper_b");
    ASSERT_TRUE(b.ok) << b.error;
    // Five portraits, the numbered op and the script's own (end) make seven. The script already
    // ends with an end op, so no second one is added.
    ASSERT_EQ(b.script.ops.size(), 7u); // the unknown form adds nothing
    struct Want {
        std::int32_t actor, expression;
        std::uint32_t flags;
    };
    // The name pepper and the number 12 give the same actor, but names are case sensitive: Pepper
    // is not found and gives 0. The words fade-in and still together make flags 5, and (flags
    // 0x10) joins them to give 0x15.
    const Want portraits[] = {{12, 2, 0}, {12, 2, 0}, {0, 0, 0}, {1, 1, 5}, {1, 1, 0x15}};
    for (std::size_t i = 0; i < std::size(portraits); ++i) {
        EXPECT_EQ(b.script.ops[i].type, kTalkOpPortrait) << i;
        EXPECT_EQ(b.script.ops[i].actor, portraits[i].actor) << i;
        EXPECT_EQ(b.script.ops[i].expression, portraits[i].expression) << i;
        EXPECT_EQ(b.script.ops[i].flags, portraits[i].flags) << i;
    }
    EXPECT_EQ(b.script.ops[0].x, 3);
    EXPECT_EQ(b.script.ops[0].y, 4);
    EXPECT_EQ(b.script.ops[0].order, 7);
    // The type is kept in eight bits, so 300 wraps to 300 - 256 = 44. The next number, 4, goes to
    // arg.
    EXPECT_EQ(b.script.ops[5].type, 44);
    EXPECT_EQ(b.script.ops[5].arg, 4);
    EXPECT_EQ(b.script.ops[5].text_index, -1);

    const Compiled c = compile(dir, "pepper_c");
    ASSERT_TRUE(c.ok) << c.error;
    // The script has two forms and no (end), so the third op is the appended one.
    ASSERT_EQ(c.script.ops.size(), 3u);
    EXPECT_EQ(c.script.ops[0].type, kTalkOpText);
    // A text op written by number names no key, so its index stays -1 and no text is stored.
    EXPECT_EQ(c.script.ops[0].text_index, -1);
    EXPECT_TRUE(c.script.texts.empty());
    // The colour is left out here because the script's 0xffffffff equals the default.
    TalkOp sprite;
    sprite.type = kTalkOpSprite;
    sprite.sprite = -2;
    sprite.x = 1;
    sprite.y = 2;
    sprite.order = 3;
    sprite.flags = 8;
    EXPECT_EQ(c.script.ops[1], sprite);
}

TEST_F(CompileTalkScript, FailuresLeaveTheScript)
{
    const std::string folder = dir.path().string();
    struct Case {
        const char* name;
        std::string error;
    };
    // The names ../x, .x and .. get the "no script" message although their text files are missing
    // too, while nothing_1 is told of the text file it lacks.
    const Case cases[] = {
        {"bark_99", "no script bark_99 in " + folder + "/scripts/bark.sexp"},
        {"nothing_1", "can't open " + folder + "/text/nothing.sexp"},
        {"../x", "no script ../x in " + folder + "/scripts/../x.sexp"},
        {"talk_/../x", "no script talk_/../x in " + folder + "/scripts/talk_/../x.sexp"},
        {".x", "no script .x in " + folder + "/scripts/.x.sexp"},
        {"..", "no script .. in " + folder + "/scripts/...sexp"},
    };
    for (const Case& c : cases) {
        TalkScript script;
        // A name set beforehand shows whether a failed call has touched the caller's script.
        script.name = "kept";
        std::string error;
        EXPECT_FALSE(compile_talk_script(script, abc_font(), folder, c.name, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(script.name, "kept") << c.name;
    }
    // A text file that is missing fails even a script without text ops.
    qt_test::write_file(dir / "scripts/lone.sexp", "(script lone (wait 1))\n");
    TalkScript script;
    std::string error;
    EXPECT_FALSE(compile_talk_script(script, abc_font(), folder, "lone", error));
    EXPECT_EQ(error, "can't open " + folder + "/text/lone.sexp");
    // A name holding a NUL never reaches the file system.
    EXPECT_FALSE(compile_talk_script(script, abc_font(), folder, std::string_view("lone\0x", 6), error));
    // rfind from position 0 matches only at the start. Cut at the NUL, the name would be lone and
    // give the "can't open" message instead, so this prefix shows that all six characters were
    // looked at.
    EXPECT_EQ(error.rfind("no script ", 0), 0u);
}

TEST_F(CompileTalkScript, NumbersReadLikeLibc)
{
    // The spellings cover a leading zero, hex, signs and a number with letters after it, the
    // places where a parser of its own could differ from libc.
    const std::vector<std::string> spellings = {"010", "0x1f", "-0x1", "12abc", "-7", "0"};
    // The expected values come from libc itself, so the test writes down no results of its own.
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    // Each spelling is put in a delay, a flags and a color form, so that one script tests the
    // signed and the unsigned reading.
    std::string forms;
    for (const std::string& s : spellings)
        forms += "(delay " + s + ") (text k (flags " + s + ") (color " + s + "))";
    qt_test::write_file(dir / "text/num.sexp", "");
    qt_test::write_file(dir / "scripts/num.sexp", "(script num " + forms + ")\n");
    const Compiled n = compile(dir, "num");
    ASSERT_TRUE(n.ok) << n.error;
    // Two ops for each of the six spellings and the appended end make 13, with the delay at 2 * i
    // and its text at 2 * i + 1.
    ASSERT_EQ(n.script.ops.size(), 2 * spellings.size() + 1);
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // The delay's argument is signed and is held against strtol; flags and colour are unsigned
        // and are held against strtoul, which wraps a negative such as -7 round to a large value.
        EXPECT_EQ(n.script.ops[2 * i].arg, libc[i].strtol) << spellings[i];
        EXPECT_EQ(n.script.ops[2 * i + 1].flags, libc[i].strtoul) << spellings[i];
        EXPECT_EQ(n.script.ops[2 * i + 1].colour, libc[i].strtoul) << spellings[i];
    }
}

} // namespace
