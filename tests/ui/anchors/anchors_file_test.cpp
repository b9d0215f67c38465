/*
 * Writes short anchor texts to a temporary file, reads them with anchors_read_file and compares
 * the screens, the message and the text on standard error with what the grammar should give. Most
 * tests go through anchors_read_text, which returns all of these together. Forms are read from top
 * to bottom: a group stores rules, and a later use copies them into the screen being read, so the
 * order of forms in a test text matters. A clause that doesn't read costs one printed line and is
 * dropped, while a file that can't be opened or parsed makes the whole read fail. The rule tests
 * build the expected AnchorRule or FillRow from a default one and change just the fields that the
 * text should set.
 */
#include "ui/anchors/anchors_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// What one read left behind. ok and message tell whether the file as a whole could be read;
// printed holds complaints about single clauses, which can be there while ok is true.
struct AnchorsRead {
    bool ok = false;
    std::vector<AnchorScreen> screens;
    std::string message;
    std::string printed; // standard error
};

// Takes text to a real file because the reader is given a path. The directory object lives until
// the return, so the file is still there while it is read.
AnchorsRead anchors_read_text(const std::string& text)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "anchors.sexp", text);
    AnchorsRead r;
    // Capture starts just before the read and ends just after it, so tests can compare printed
    // with an exact string, the empty one included.
    testing::internal::CaptureStderr();
    r.ok = anchors_read_file(r.screens, (dir / "anchors.sexp").string(), r.message);
    r.printed = testing::internal::GetCapturedStderr();
    return r;
}

// Gives count numbers rising by one from from: anchors_iota(0, 4096) is 0 to 4095.
std::vector<std::int32_t> anchors_iota(std::int32_t from, std::int32_t count)
{
    std::vector<std::int32_t> v(std::size_t(count), 0);
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(AnchorsFile, AFileOfGroupsOnlyGivesNoScreens)
{
    // Group b uses group a, which is already known, so nothing is printed; groups alone never make
    // a screen.
    const AnchorsRead r = anchors_read_text("(group a (region 0 0 320 480 left))\n(group b (use a))\n");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.screens.empty());
    EXPECT_EQ(r.printed, "");
}

TEST(AnchorsFile, UnreadableFilesFailWithTheLoadersMessage)
{
    std::vector<AnchorScreen> screens;
    std::string message;
    EXPECT_FALSE(anchors_read_file(screens, "/nonexistent/anchors.sexp", message));
    EXPECT_EQ(message, "can't open /nonexistent/anchors.sexp");
    // The closing bracket of the screen is missing, so this fails in the parser, not in opening
    // the file.
    const AnchorsRead bad = anchors_read_text("(screen a (states 1)");
    EXPECT_FALSE(bad.ok);
    // rfind with position 0 can match just at the start, so this checks the prefix and leaves the
    // rest of the message, which is shown on failure, open.
    EXPECT_EQ(bad.message.rfind("can't parse ", 0), 0u) << bad.message;
    EXPECT_TRUE(bad.screens.empty());
}

TEST(AnchorsFile, IdRanges)
{
    struct Case {
        const char* text;
        std::vector<std::int32_t> ids;
    };
    // A range whose end is below its start gives no ids. 0-99999 is cut to its first 4096 ids, 0
    // to 4095. In -2--1 the first and last minus are signs and the middle one separates the ends.
    // The range up to 2147483647 ends on the largest int32, where a loop that steps past the last
    // id would overflow.
    const Case cases[] = {
        {"5-3", {}},
        {"0x10-0x12", {16, 17, 18}},
        {"0-99999", anchors_iota(0, 4096)},
        {"7", {7}},
        {"010", {8}}, // octal
        {"-2--1", {-2, -1}},
        {"x", {0}}, // not a number: 0
        {"2147483646-2147483647", {2147483646, 2147483647}},
        {"9-9", {9}},
    };
    for (const Case& c : cases) {
        // A new vector for each case, so ids from one text can't show up in the next.
        std::vector<std::int32_t> ids;
        anchor_read_id_range(c.text, ids);
        EXPECT_EQ(ids, c.ids) << c.text;
    }
    // The written order would give 16, 17, 18, 3, but the screen holds 3, 16, 17, 18: shows is
    // kept sorted, and the reversed range 5-3 adds nothing.
    const AnchorsRead r = anchors_read_text("(screen s (shows 5-3 0x10-0x12 3))");
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(r.screens[0].shows, (std::vector<std::int32_t>{3, 16, 17, 18}));
}

TEST(AnchorsFile, ScreensKeepTheirStatesBackdropAndName)
{
    // The loose word junk is skipped without a complaint, and a screen with neither name nor
    // clauses still counts as a screen. In states, 0x20 is hexadecimal 32 and 010 is octal 8, and
    // the written order stays.
    const AnchorsRead r =
        anchors_read_text("(screen \"title\" (states 1 0x20 010) (backdrop 0xFF102030) junk)\n(screen)\n");
    ASSERT_EQ(r.screens.size(), 2u);
    EXPECT_EQ(r.screens[0].name, "title");
    EXPECT_EQ(r.screens[0].states, (std::vector<std::int32_t>{1, 32, 8}));
    EXPECT_EQ(r.screens[0].backdrop, 0xFF102030u);
    EXPECT_EQ(r.screens[1].name, "");
    EXPECT_EQ(r.printed, "");
}

TEST(AnchorsFile, AUseBeforeTheGroupExistsAddsNothing)
{
    // The same use clause stands before and after the group. The first finds nothing, prints one
    // line and leaves both the rules and the flag alone; the group isn't filled in afterwards.
    const AnchorsRead r = anchors_read_text("(screen early (use hud))\n(group hud (region 0 0 10 10 left))\n"
                                            "(screen late (use hud))\n");
    ASSERT_EQ(r.screens.size(), 2u);
    EXPECT_EQ(r.printed, "anchors: no group hud\n");
    EXPECT_FALSE(r.screens[0].uses_hud);
    EXPECT_TRUE(r.screens[0].rules.empty());
    EXPECT_TRUE(r.screens[1].uses_hud);
    ASSERT_EQ(r.screens[1].rules.size(), 1u);
    EXPECT_EQ(r.screens[1].rules[0].kind, kAnchorLeft);
}

TEST(AnchorsFile, OnlyTheGroupNamedHudSetsTheHudFlag)
{
    // huds begins with hud, so a prefix match would set the flag here. The rule is still copied,
    // which shows that the group itself was found.
    const AnchorsRead r = anchors_read_text("(group huds (region 0 0 10 10 left))\n(screen s (use huds))\n");
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_FALSE(r.screens[0].uses_hud);
    EXPECT_EQ(r.screens[0].rules.size(), 1u);
}

TEST(AnchorsFile, ALaterGroupOfTheSameNameReachesOnlyLaterScreens)
{
    // The second group g replaces the first instead of adding to it: the screen after it gets
    // right and free, two rules, not three. The screen between keeps left because its rules were
    // copied when its use was read.
    const AnchorsRead r = anchors_read_text("(group g (region 0 0 10 10 left))\n(screen between (use g))\n"
                                            "(group g (region 0 0 10 10 right) (region 0 0 5 5 free))\n"
                                            "(screen after (use g))\n");
    ASSERT_EQ(r.screens.size(), 2u);
    ASSERT_EQ(r.screens[0].rules.size(), 1u);
    EXPECT_EQ(r.screens[0].rules[0].kind, kAnchorLeft);
    ASSERT_EQ(r.screens[1].rules.size(), 2u);
    EXPECT_EQ(r.screens[1].rules[0].kind, kAnchorRight);
    EXPECT_EQ(r.screens[1].rules[1].kind, kAnchorFree);
}

TEST(AnchorsFile, AUseCopiesTheGroupsRulesInPlace)
{
    // Each use puts copies where it stands among the other rules, and a second use of the same
    // group repeats them. Two rules, one own rule and two more make five, in written order.
    const AnchorsRead r = anchors_read_text("(group g (sprite 1 left) (sprite 2 right))\n"
                                            "(screen s (use g) (sprite 1 free) (use g))\n");
    ASSERT_EQ(r.screens.size(), 1u);
    std::vector<std::uint8_t> kinds;
    for (const AnchorRule& rule : r.screens[0].rules)
        kinds.push_back(rule.kind);
    EXPECT_EQ(kinds,
              (std::vector<std::uint8_t>{kAnchorLeft, kAnchorRight, kAnchorFree, kAnchorLeft, kAnchorRight}));
}

TEST(AnchorsFile, RuleClausesMatchingParts)
{
    struct Case {
        const char* clause;
        AnchorRule expected;
    };
    // kind is not set here, so the word centre has to give the kind that a default AnchorRule
    // already has.
    AnchorRule sprite12;
    sprite12.ids = {12};
    AnchorRule left_half;
    left_half.has_area = true;
    left_half.area_x1 = 320.0f;
    left_half.area_y1 = 480.0f;
    left_half.kind = kAnchorLeft;
    // Starts from left_half for the area. The ids are expected in rising order although the clause
    // names 9 before 2-4.
    AnchorRule ids_and_area = left_half;
    ids_and_area.ids = {2, 3, 4, 9};
    ids_and_area.kind = kAnchorRight;
    AnchorRule size = {};
    size.size_w = 640.0f;
    size.size_h = 480.0f;
    size.kind = kAnchorExtend;
    AnchorRule size_in = size;
    size_in.has_area = true;
    size_in.area_x0 = 1.5f;
    size_in.area_y0 = 2.0f;
    size_in.area_x1 = 3.0f; // the fourth value is missing: 0
    size_in.kind = kAnchorFree;
    // 0x10 is 16 and 010 is 8. The low slot ends up above the high one, and the reader keeps the
    // two as written instead of swapping them.
    AnchorRule slots;
    slots.slot_lo = 16;
    slots.slot_hi = 8;
    slots.kind = kAnchorRight;
    AnchorRule region;
    region.has_area = true;
    region.area_x0 = 10.0f;
    region.area_y0 = 20.0f;
    region.area_x1 = 30.5f;
    region.area_y1 = 40.0f;
    region.kind = kAnchorFree;
    // Copied once region is complete: ticker-end reads the same four numbers and differs in its
    // flag and, here, its kind.
    AnchorRule ticker = region;
    ticker.ticker_end = true;
    ticker.kind = kAnchorLeft;
    AnchorRule blur;
    // x and y stand where the sizes go but are no numbers; the clause still reads, with 0 for
    // both.
    blur.size_w = 0.0f; // both sizes missing
    blur.size_h = 0.0f;
    blur.kind = kAnchorBlur;
    blur.blur_radius = 6.0f;
    // The second number after blur is the dim and the third, 99, is ignored. Without a second
    // number, as in blur, the dim keeps its default.
    AnchorRule blur_dim = blur;
    blur_dim.blur_dim = 0.25f;
    const Case cases[] = {
        {"(sprite 12 centre)", sprite12},
        {"(sprite \"12\" \"centre\")", sprite12},
        {"(sprite (in 0 0 320 480) left)", left_half},
        {"(sprite 9 (in 0 0 320 480) 2-4 right ignored (soft 3))", ids_and_area},
        {"(size 640 480 extend)", size},
        {"(size 640 480 (in 1.5 2 3) free)", size_in},
        {"(slots 0x10 010 right)", slots},
        {"(region 10 20 30.5 40 free)", region},
        {"(ticker-end 10 20 30.5 40 left)", ticker},
        {"(size)", AnchorRule{}},
        {"(size x y blur 6)", blur},
        {"(size x y blur 6 0.25 99)", blur_dim},
    };
    for (const Case& c : cases) {
        // Each clause gets a screen of its own, so rule 0 is the clause under test.
        const AnchorsRead r = anchors_read_text(std::string("(screen s ") + c.clause + ")");
        ASSERT_EQ(r.screens.size(), 1u) << c.clause;
        // A bare size has no kind word and gives no rule. Its AnchorRule{} in the table just fills
        // the field and is never compared.
        if (std::string(c.clause) == "(size)") {
            EXPECT_TRUE(r.screens[0].rules.empty());
            EXPECT_EQ(r.printed, "anchors: a rule in s doesn't read\n");
            continue;
        }
        ASSERT_EQ(r.screens[0].rules.size(), 1u) << c.clause << r.printed;
        EXPECT_EQ(r.screens[0].rules[0], c.expected) << c.clause;
        EXPECT_EQ(r.printed, "") << c.clause;
    }
}

TEST(AnchorsFile, ClausesThatDontReadPrintAndAreDropped)
{
    // Each of these misses by a little: center instead of centre, no kind word at all, Left with a
    // capital, slot instead of slots, an unknown head, or a head that is quoted or a list. Kind
    // words may be quoted, as "centre" above shows, but heads may not.
    const char* const clauses[] = {
        "(sprite 1 center)", "(sprite 1 2 3)",        "(size 1 2 (in 0 0 1 1))",
        "(region 0 0 1 1)",  "(region 0 0 1 1 Left)", "(slot 1 2 left)",
        "(states-x 1)",      "(\"sprite\" 1 left)",   "((sprite) 1 left)",
    };
    for (const char* clause : clauses) {
        // The bad clause sits between two good ones. Finding sprite 6 as the second rule proves
        // that reading goes on after the failure and that no empty rule is left in its place.
        const AnchorsRead r =
            anchors_read_text(std::string("(screen menu (sprite 5 left) ") + clause + " (sprite 6 right))");
        ASSERT_EQ(r.screens.size(), 1u) << clause;
        EXPECT_EQ(r.printed, "anchors: a rule in menu doesn't read\n") << clause;
        ASSERT_EQ(r.screens[0].rules.size(), 2u) << clause;
        EXPECT_EQ(r.screens[0].rules[1].ids, (std::vector<std::int32_t>{6})) << clause;
    }
}

TEST(AnchorsFile, AFormWithAnotherHeadIsReadAndDropped)
{
    // The clauses of screens are read before the form is dropped, which is why its bogus clause
    // still prints a line. The quoted "screen" and the bare 7 vanish silently, and a group with an
    // unknown use prints like a screen would.
    const AnchorsRead r =
        anchors_read_text("(screens s (bogus 1))\n(\"screen\" t (states 1))\n(group g (use g2))\n"
                          "7\n(screen kept (states 2))\n");
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(r.screens[0].name, "kept");
    EXPECT_EQ(r.printed, "anchors: a rule in s doesn't read\nanchors: no group g2\n");
}

TEST(AnchorsFile, ExtendArguments)
{
    const AnchorsRead r = anchors_read_text(
        "(screen s\n"
        "  (size 640 480 extend)\n"
        "  (size 640 480 extend tile)\n"
        "  (size 640 480 extend 8)\n"
        "  (size 640 480 \"extend\" \"clamp\" 4 5 (split 320) (inset 8) (soft 4) (feather 20) (fill 1 2 3)\n"
        "        (lines 4 0.5) (bogus 1) (side right))\n"
        "  (size 640 480 extend (soft 2 0.5) mirror 9))\n");
    ASSERT_EQ(r.screens.size(), 1u);
    ASSERT_EQ(r.screens[0].rules.size(), 5u);
    EXPECT_EQ(r.printed, "");
    const std::vector<AnchorRule>& rules = r.screens[0].rules;
    // extend alone means mirror with 16. A mode word and a number may each follow, and either may
    // be left out: extend 8 changes the value and keeps mirror.
    EXPECT_EQ(rules[0].fill_mode, kFillMirror);
    EXPECT_EQ(rules[0].fill_value, 16.0f);
    EXPECT_EQ(rules[1].fill_mode, kFillTile);
    EXPECT_EQ(rules[1].fill_value, 16.0f) << "a missing value after the mode keeps the default";
    EXPECT_EQ(rules[2].fill_mode, kFillMirror);
    EXPECT_EQ(rules[2].fill_value, 8.0f);
    // Only the first number after the mode is the value, so 5 is skipped, and the bogus and side
    // lists are passed over without a complaint.
    const AnchorRule& full = rules[3];
    EXPECT_EQ(full.fill_mode, kFillClamp);
    EXPECT_EQ(full.fill_value, 4.0f);
    EXPECT_EQ(full.split, 320.0f);
    EXPECT_EQ(full.inset, 8.0f);
    EXPECT_EQ(full.soft, 4.0f);
    // (soft 4) has no second number, so dim stays 1; in the last rule (soft 2 0.5) sets it to 0.5.
    EXPECT_EQ(full.dim, 1.0f);
    EXPECT_EQ(full.feather, 20.0f);
    // A fill with three numbers has its fourth set to 0.
    EXPECT_EQ(full.pattern, (std::array<float, 4>{1, 2, 3, 0}));
    EXPECT_EQ(full.lines, (std::array<float, 2>{4, 0.5f}));
    EXPECT_EQ(rules[4].soft, 2.0f);
    EXPECT_EQ(rules[4].dim, 0.5f);
    EXPECT_EQ(rules[4].fill_mode, kFillMirror) << "words after the first list are not read";
    // Had mirror 9 after the soft list been read, this would be 9.
    EXPECT_EQ(rules[4].fill_value, 16.0f);
}

TEST(AnchorsFile, RowsInheritWhatTheRuleHasReadSoFar)
{
    const AnchorsRead r =
        anchors_read_text("(screen s (size 640 480 extend tile 8 (feather 10) (fill 1 2 3 4) (lines 2 1)\n"
                          "  (rows 0 100 (side right))\n"
                          "  (rows 100 200 clamp (soft 3) (side left) (feather 6) (split 50) (inset 9))\n"
                          "  (rows 200 300 5 (side \"right\") (lines 7 8) (fill 9))\n"
                          "  (feather 99) (soft 1 0.5)))\n");
    ASSERT_EQ(r.screens.size(), 1u);
    ASSERT_EQ(r.screens[0].rules.size(), 1u);
    const AnchorRule& rule = r.screens[0].rules[0];
    // The feather after the rows changes the rule but none of the rows: the first one still has
    // 10, copied when its clause was read.
    EXPECT_EQ(rule.feather, 99.0f);
    ASSERT_EQ(rule.rows.size(), 3u);
    FillRow first;
    first.v_from = 0.0f;
    first.v_to = 100.0f;
    first.fill_mode = kFillTile;
    first.fill_value = 8.0f;
    first.feather = 10.0f;
    first.pattern = {1, 2, 3, 4};
    first.lines = {2, 1};
    // 1 stands for the bare word right; the rows with left and with a quoted "right" both give 0.
    first.side = 1;
    EXPECT_EQ(rule.rows[0], first);
    // Copied from first because both rows start from the same state of the rule, tile 8 with
    // feather 10, and then apply their own clauses.
    FillRow second = first;
    second.v_from = 100.0f;
    second.v_to = 200.0f;
    second.fill_mode = kFillClamp;
    second.soft = 3.0f;
    second.side = 0;
    second.feather = 6.0f;
    second.split = 50.0f;
    EXPECT_EQ(rule.rows[1], second);
    // Starts from first, not second: the clamp, feather 6 and split 50 of the row before don't
    // carry over. The number 5 alone keeps tile and changes the value.
    FillRow third = first;
    third.v_from = 200.0f;
    third.v_to = 300.0f;
    third.fill_value = 5.0f;
    third.side = 0; // a quoted word is not the side word right
    third.lines = {7, 8};
    // A row's own fill replaces all four numbers, so this is 9, 0, 0, 0 and not 9, 2, 3, 4.
    third.pattern = {9, 0, 0, 0};
    EXPECT_EQ(rule.rows[2], third);
}

} // namespace
