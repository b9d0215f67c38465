/*
 * Checks the layout of the report screens by turning the draw list back into readable lines. The
 * harness first gets a font whose letters are 8 wide, each on its own texture, so a letter can be
 * told from its texture number. A draw then begins a UI frame, which empties the list, draws the
 * screen and groups the sprites into box, plate and text lines in drawing order. The expected
 * texts come from draw_text_line, which must keep the same format as the read-back. Centred texts
 * have their middle at x 320.
 */
#include "frontend/pc_config/report_screen_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/pc_config/bug_report_screen.h"
#include "frontend/pc_config/report_harness.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui_frame.h"

namespace {

using frontend_test::ReportHarness;

constexpr std::int32_t kDrawGlyphBase = 2000; // a letter c is texture 2000 + c
constexpr std::int32_t kDrawFill = 3708;
// The plain button plate; the lit one is the next texture, 2109.
constexpr std::int32_t kDrawPlate = 2108;
constexpr float kDrawLetterWidth = 8.0f;

// Every letter of the label set 8 wide, each on a texture of its own, so that the draw
// list reads back as texts; the blank has no picture and advances 8.
void draw_fixed_letters(FrontEnd& front_end)
{
    GlyphArt& art = front_end.glyph_art;
    art.loaded = true;
    art.thin.space = 8;
    art.thin.baseline = 0;
    // Runs from 33 to 95, so the letters take textures 2033 to 2095 and stay below the plates.
    // Lower case letters are not set.
    for (int c = '!'; c <= '_'; ++c)
        art.thin.glyphs[std::int8_t(c)] = Glyph{kDrawGlyphBase + c, 0, 8, 0, 10};
}

// Pads to eight digits. The read-back counts on that length when it adds letters to a finished
// line.
std::string draw_hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// Prints whole coordinates without a decimal point, so 88.0f reads as 88 in the expected lines.
std::string draw_number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// The draw list as lines: boxes of the fill texture, label plates (one a button), and
// runs of letters on one line. Every sprite must be on the overlay's layer.
std::vector<std::string> draw_read_back(const Ui& ui)
{
    std::vector<std::string> out;
    bool in_run = false; // the last line is a text that a letter may go on
    float run_end = 0.0f;
    float run_y = -1000.0f;
    std::uint32_t run_colour = 0;
    // Far off to the left, so the first plate piece starts a new line.
    float plate_x = -1000.0f;
    for (const SpriteQuad& q : ui.draw_list) {
        // A failed check here does not stop the loop, so the full list is still read back for the
        // comparison.
        EXPECT_EQ(q.blend, kReportLayer);
        const std::int32_t texture = q.key - kSpriteKeyBase;
        if (texture == kDrawFill) {
            out.push_back("box " + draw_number(q.x) + " " + draw_number(q.y) + " " + draw_number(q.w) + " " +
                          draw_number(q.h) + " " + draw_hex(q.color) +
                          ((q.flags & kSpriteWholeScreen) != 0 ? " whole" : ""));
            // A box or plate ends the run, so a letter drawn after it starts a text line of its
            // own.
            in_run = false;
        } else if (texture == kDrawPlate || texture == kDrawPlate + 1) {
            // A plate is drawn in five pieces from its left edge on.
            if (q.x < plate_x || q.x > plate_x + 192.0f) {
                // Pieces up to 192 units right of this edge belong to the same plate. On the
                // consent question the second plate starts at 334, 220 beyond the first at 114,
                // and so gets its own line.
                plate_x = q.x;
                out.push_back(std::string(texture == kDrawPlate ? "plate " : "lit plate ") +
                              draw_number(q.x) + " " + draw_number(q.y) +
                              ((q.flags & kSpritePulseHigh) != 0 ? " pulse" : ""));
            }
            in_run = false;
        } else if (texture > kDrawGlyphBase && texture < kDrawGlyphBase + 128) {
            // The range tested above also holds 2108 and 2109, so the plates must be sorted out
            // before this branch.
            const char letter = char(texture - kDrawGlyphBase);
            // A letter joins the run when line and colour match and the gap is a whole number of
            // letter widths. In the letter row the letters stand 12 apart, which leaves a gap of
            // 4, so each becomes a line of its own.
            if (in_run && q.y == run_y && q.color == run_colour && q.x >= run_end &&
                std::fmod(q.x - run_end, kDrawLetterWidth) == 0.0f) {
                // Blanks leave no sprite, so they are put back from the gap: in AB CD the B ends 8
                // units before the C, which gives one blank. The last 10 characters of a line are
                // the closing quote, a space and eight colour digits, so the insert lands just
                // before the quote.
                for (float gap = run_end; gap < q.x; gap += kDrawLetterWidth)
                    out.back().insert(out.back().size() - 10, " ");
                out.back().insert(out.back().size() - 10, 1, letter);
            } else {
                out.push_back("text " + draw_number(q.x) + " " + draw_number(q.y) + " \"" + letter + "\" " +
                              draw_hex(q.color));
            }
            in_run = true;
            run_y = q.y;
            run_colour = q.color;
            run_end = q.x + kDrawLetterWidth;
        } else {
            // An unexpected texture is listed by number, so a stray sprite shows up as a
            // difference instead of being skipped.
            out.push_back("texture " + std::to_string(texture));
            in_run = false;
        }
    }
    return out;
}

std::string draw_text_line(float x, float y, const std::string& text, std::uint32_t colour)
{
    return "text " + draw_number(x) + " " + draw_number(y) + " \"" + text + "\" " + draw_hex(colour);
}

// A harness with the fixed font in place. draw() can be called again after a change of state, as
// each call starts from an empty list.
struct DrawRun {
    ReportHarness h;
    DrawRun() { draw_fixed_letters(h.front_end); }
    std::vector<std::string> draw()
    {
        ui_begin_frame(h.ui);
        draw_report_screen(h.front_end, h.ui);
        return draw_read_back(h.ui);
    }
};

const char* const kDrawDim = "box -32 -32 352 272 a0000000 whole";

TEST(ReportScreenDraw, TheConsentQuestion)
{
    DrawRun d;
    d.h.front_end.report.screen = 1;
    d.h.front_end.report.choice = 0;
    // The white box reaches 2 units past the dark one on each side, which makes the border. The
    // title has 35 letters, 280 units, so it starts at 320 - 140 = 180; the lines of the text
    // below it are 17 apart.
    const std::vector<std::string> expected = {
        kDrawDim,
        "box 88 148 464 194 ffffffff",
        "box 90 150 460 190 f0060c24",
        draw_text_line(180, 166, "SEND CRASH REPORTS TO HELP FIX BUGS", 0xFFFFFFFF),
        draw_text_line(120, 194, "WHEN THE GAME CRASHES OR HANGS IT SENDS THE END OF", 0xFFB0BAD6),
        draw_text_line(140, 211, "ITS LOG, THE BUILD, YOUR SYSTEM AND GPU, YOUR", 0xFFB0BAD6),
        draw_text_line(120, 228, "SETTINGS AND THE FIGHT INPUTS. NO NAMES. CHANGE IT", 0xFFB0BAD6),
        draw_text_line(244, 245, "IN PC CONFIG, GAME.", 0xFFB0BAD6),
        "lit plate 114 280 pulse",
        draw_text_line(198, 292, "YES", 0xFF000000),
        "plate 334 280",
        draw_text_line(422, 292, "NO", 0xFFFCC400),
    };
    EXPECT_EQ(d.draw(), expected);
    d.h.front_end.report.choice = 1;
    const std::vector<std::string> seen = d.draw();
    ASSERT_EQ(seen.size(), expected.size());
    EXPECT_EQ(seen[8], "plate 114 280");
    EXPECT_EQ(seen[9], draw_text_line(198, 292, "YES", 0xFFFCC400));
    EXPECT_EQ(seen[10], "lit plate 334 280 pulse");
    EXPECT_EQ(seen[11], draw_text_line(422, 292, "NO", 0xFF000000));
}

TEST(ReportScreenDraw, TheNoteScreenFromTheOptions)
{
    DrawRun d;
    open_bug_report_screen(d.h.front_end, false);
    d.h.front_end.report.note = "HI";
    d.h.front_end.report.letter = 2;
    std::vector<std::string> expected = {
        kDrawDim,
        "box 46 64 548 320 ffffffff",
        "box 48 66 544 316 f0060c24",
        draw_text_line(272, 72, "REPORT A BUG", 0xFFFFFFFF),
        draw_text_line(92, 92, "TYPE WHAT WENT WRONG, OR PICK LETTERS: A TYPES, X DELETES", 0xFFB0BAD6),
        "box 62 112 516 60 ff2a3c78",
        draw_text_line(70, 116, "HI_", 0xFFFFFFFF),
    };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.,-/:+";
    // The cursor box comes before its letter so that the letter lies on top. For letter 2 that
    // letter stands at 69 + 24 = 93 and the box starts 2 units left of it, at 91.
    for (int i = 0; i < 43; ++i) {
        if (i == 2)
            expected.push_back("box 91 178 12 20 fffcc400");
        expected.push_back(draw_text_line(float(69 + 12 * i), 180, std::string(1, letters[std::size_t(i)]),
                                          i == 2 ? 0xFF000000 : 0xFFFFFFFF));
    }
    const std::vector<std::string> tail = {
        draw_text_line(80, 230, "WITH IT: THE END OF THE LOG, THE BUILD, YOUR SYSTEM AND GPU,", 0xFFB0BAD6),
        draw_text_line(264, 247, "YOUR SETTINGS.", 0xFFB0BAD6),
        "plate 104 334",
        draw_text_line(184, 346, "SEND", 0xFFFCC400),
        "plate 344 334",
        draw_text_line(416, 346, "CANCEL", 0xFFFCC400),
    };
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(d.draw(), expected);
}

TEST(ReportScreenDraw, TheNoteScreenFromThePauseWithAMessage)
{
    DrawRun d;
    open_bug_report_screen(d.h.front_end, true);
    ReportOverlay& r = d.h.front_end.report;
    // Opening from the pause leaves the state at 1, in which nothing is drawn, so the picture is
    // marked as taken.
    r.shot_state = 2;
    r.row = 1;
    r.note = "A";
    r.message = "SENT. THANK YOU.";
    r.message_timer = 5;
    d.h.front_end.fight.live = true;
    // With the picture row in focus and a message up, the text field is darker, has no caret, and
    // the letter row is absent. The live fight and the attached picture both lengthen the list of
    // what is sent.
    const std::vector<std::string> expected = {
        kDrawDim,
        "box 46 64 548 320 ffffffff",
        "box 48 66 544 316 f0060c24",
        draw_text_line(272, 72, "REPORT A BUG", 0xFFFFFFFF),
        draw_text_line(92, 92, "TYPE WHAT WENT WRONG, OR PICK LETTERS: A TYPES, X DELETES", 0xFFB0BAD6),
        "box 62 112 516 60 ff141e40",
        draw_text_line(70, 116, "A", 0xFFFFFFFF),
        draw_text_line(66, 205, "PICTURE OF THE FIGHT", 0xFFFCC400),
        draw_text_line(548, 205, "YES", 0xFFFCC400),
        draw_text_line(80, 230, "WITH IT: THE END OF THE LOG, THE BUILD, YOUR SYSTEM AND GPU,", 0xFFB0BAD6),
        draw_text_line(128, 247, "YOUR SETTINGS, THE PICTURE AND THE FIGHT INPUTS.", 0xFFB0BAD6),
        // Two lines of list push the message 17 units down.
        draw_text_line(256, 266, "SENT. THANK YOU.", 0xFFFCC400),
        "plate 104 334",
        draw_text_line(184, 346, "SEND", 0xFFFCC400),
        "plate 344 334",
        draw_text_line(416, 346, "CANCEL", 0xFFFCC400),
    };
    EXPECT_EQ(d.draw(), expected);
    // Row 2: the picture row white, SEND selected; NO when no picture goes.
    r.row = 2;
    r.choice = 0;
    r.attach_picture = false;
    r.message_timer = 0;
    d.h.front_end.fight.live = false;
    const std::vector<std::string> seen = d.draw();
    const auto has = [&seen](const std::string& line) {
        return std::find(seen.begin(), seen.end(), line) != seen.end();
    };
    EXPECT_TRUE(has(draw_text_line(66, 205, "PICTURE OF THE FIGHT", 0xFFFFFFFF)));
    // The answer is aligned to the right at 572: NO is 16 wide and starts at 556, where YES, 24
    // wide, started at 548.
    EXPECT_TRUE(has(draw_text_line(556, 205, "NO", 0xFFFFFFFF)));
    EXPECT_TRUE(has(draw_text_line(264, 247, "YOUR SETTINGS.", 0xFFB0BAD6)));
    EXPECT_TRUE(has("lit plate 104 334 pulse"));
    EXPECT_TRUE(has(draw_text_line(184, 346, "SEND", 0xFF000000)));
    // The message text is still set; the timer at 0 is what hides it.
    EXPECT_FALSE(has(draw_text_line(256, 266, "SENT. THANK YOU.", 0xFFFCC400)));
}

TEST(ReportScreenDraw, NothingWhileClosedOrWhileThePictureIsTaken)
{
    // The last pair is the counter-case: the consent question does draw, so an empty list in the
    // other three is not just a broken setup.
    for (const auto& [screen, shot] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{2, 3}, std::pair{1, 0}}) {
        DrawRun d;
        d.h.front_end.report.screen = screen;
        d.h.front_end.report.shot_state = shot;
        EXPECT_EQ(d.draw().empty(), screen != 1) << screen << " " << shot;
    }
}

TEST(ReportScreenDraw, TheCaretBlinksEvery400Ms)
{
    // The caret shows in the first half of an 800 ms cycle. The rows sit on both sides of each
    // change, at 399 and 400 and at 799 and 800.
    const struct {
        std::uint64_t ticks;
        const char* note;
    } cases[] = {{0, "OK_"}, {399, "OK_"}, {400, "OK"}, {799, "OK"}, {800, "OK_"}};
    for (const auto& c : cases) {
        DrawRun d;
        open_bug_report_screen(d.h.front_end, false);
        d.h.front_end.report.note = "OK";
        d.h.ticks = c.ticks;
        const std::vector<std::string> seen = d.draw();
        ASSERT_GT(seen.size(), 6u);
        EXPECT_EQ(seen[6], draw_text_line(70, 116, c.note, 0xFFFFFFFF)) << c.ticks;
    }
}

TEST(ReportScreenDraw, WrappedText)
{
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines; // each with its left edge
    };
    const std::string long_word(70, 'M'); // 560 wide
    // AB CD is 5 times 8, so 40 wide: it fits a width of 40 and breaks at 39 into two words
    // starting at 320 - 8 = 312. Lines are 17 apart. The long word is not split; it runs over the
    // width and starts at 320 - 280 = 40.
    const Case cases[] = {
        {"one line", "AB CD", 500, {draw_text_line(300, 10, "AB CD", 0xFFFFFFFF)}},
        {"an empty text", "", 500, {}},
        {"exactly the width", "AB CD", 40, {draw_text_line(300, 10, "AB CD", 0xFFFFFFFF)}},
        {"one unit over",
         "AB CD",
         39,
         {draw_text_line(312, 10, "AB", 0xFFFFFFFF), draw_text_line(312, 27, "CD", 0xFFFFFFFF)}},
        {"two blanks give an empty word", "AB  CD", 500, {draw_text_line(296, 10, "AB  CD", 0xFFFFFFFF)}},
        {"a word over the width keeps its own line",
         "A " + long_word + " B",
         500,
         {draw_text_line(316, 10, "A", 0xFFFFFFFF), draw_text_line(40, 27, long_word, 0xFFFFFFFF),
          draw_text_line(316, 44, "B", 0xFFFFFFFF)}},
        {"odd widths round the left edge down", "I W", 500, {}},
    };
    for (const Case& c : cases) {
        DrawRun d;
        // I is 3 wide and W 11, so "I W" is 22 wide and "I" alone 3.
        d.h.front_end.glyph_art.thin.glyphs[std::int8_t('I')].x1 = 3;
        // The other rows contain neither letter, so the fixed width the read-back counts on still
        // holds for them.
        d.h.front_end.glyph_art.thin.glyphs[std::int8_t('W')].x1 = 11;
        ui_begin_frame(d.h.ui);
        const std::int32_t n = draw_wrapped_text(d.h.front_end, d.h.ui, c.text, 0xFFFFFFFF, 10, c.width);
        // This row is checked on the raw sprites, because its narrow and wide letters do not fit
        // the read-back's steps of 8. The W lands at 309 + 3 + 8 = 320.
        if (std::string(c.what).rfind("odd", 0) == 0) {
            EXPECT_EQ(n, 1);
            ASSERT_EQ(d.h.ui.draw_list.size(), 2u);
            EXPECT_EQ(d.h.ui.draw_list[0].x, 309.0f) << "320 - 11, not 320 - 10.5 rounded up";
            EXPECT_EQ(d.h.ui.draw_list[1].x, 320.0f);
            ui_begin_frame(d.h.ui);
            EXPECT_EQ(draw_wrapped_text(d.h.front_end, d.h.ui, "I", 0xFFFFFFFF, 10, 500), 1);
            ASSERT_EQ(d.h.ui.draw_list.size(), 1u);
            EXPECT_EQ(d.h.ui.draw_list[0].x, 318.0f) << "320 - 1.5 rounded down";
            continue;
        }
        // An empty text still counts as one line although it draws nothing.
        EXPECT_EQ(n, c.text.empty() ? 1 : std::int32_t(c.lines.size())) << c.what;
        EXPECT_EQ(draw_read_back(d.h.ui), c.lines) << c.what;
    }
}

TEST(ReportScreenDraw, ABoxStretchesTheFillTexture)
{
    DrawRun d;
    ui_begin_frame(d.h.ui);
    draw_report_box(d.h.ui, 0x12345678u, 10, 20, 32, 8);
    // A single sprite covers the box: the fill is stretched to 32 by 8, not repeated.
    ASSERT_EQ(d.h.ui.draw_list.size(), 1u);
    const SpriteQuad& q = d.h.ui.draw_list[0];
    EXPECT_EQ(q.key - kSpriteKeyBase, kDrawFill);
    EXPECT_EQ(q.x, 10.0f);
    EXPECT_EQ(q.y, 20.0f);
    EXPECT_EQ(q.w, 32.0f);
    EXPECT_EQ(q.h, 8.0f);
    EXPECT_EQ(q.color, 0x12345678u);
    EXPECT_EQ(q.blend, kReportLayer);
}

} // namespace
