/*
 * Feeds hand-made SDL text and key-down events to key_to_name_letter and checks two results:
 * whether the event was used, and which codes it left in front_end.typed_letters. The fixture
 * gives each filled grid cell a glyph code that reveals its cell number, so an expected code can
 * be worked out from the typed character. Text events supply letters, while key-downs supply the
 * control codes -2 and -3. The last test hands the cells found to a separate text model and
 * compares its normalised text with what was typed.
 */
#include "frontend/name_entry_keys.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_keyboard.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/shops/name_entry_screen.h"
#include "frontend/text_model_run.h"
#include "ui/ui.h"

namespace {

// Encodes one code point as UTF-8 in one to three bytes; U+FF01 becomes EF BC 81. There is no
// four-byte form, so it serves only code points up to U+FFFF, which covers the grid's cells.
std::string keys_utf8_of(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

// Writes two lower-case hex digits per byte, the form in which the text model takes and returns
// strings here.
std::string keys_hex_of(const std::string& bytes)
{
    std::string out;
    char digits[3];
    for (const char c : bytes) {
        // The cast to an unsigned byte comes first because char may be signed: 0xEF would
        // otherwise widen to ffffffef and be cut to fit the buffer. Two digits and the terminator
        // fill `digits` exactly.
        std::snprintf(digits, sizeof digits, "%02x", unsigned(std::uint8_t(c)));
        out += digits;
    }
    return out;
}

// Page 0 holds the full-width forms of "!" to "z" (cell n: U+FF01 + n); page 1 the rest
// of them, then the long mark, the dot, both brackets and the star. A cell's letter is
// 100 + its cell number.
struct GridFixture {
    GridFixture()
    {
        // The loop gives 94 cells, 0 to 93, and the five marks follow as cells 94 to 98.
        std::vector<char32_t> cells;
        for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
            cells.push_back(c);
        for (const char32_t c : {0x30FCu, 0x30FBu, 0x3014u, 0x3015u, 0x2605u})
            cells.push_back(c);
        LayoutTable grid;
        grid.name = "name_entry_grid";
        // Cells from 99 on stay empty strings and get no glyph.
        grid.strings.resize(360);
        for (std::size_t n = 0; n < cells.size(); ++n) {
            grid.strings[n] = keys_utf8_of(cells[n]);
            ui.font.glyphs[std::uint32_t(cells[n])] = std::int32_t(100 + n);
        }
        grid.count = 360;
        ui.layouts["name_entry"] = {grid};
        // State, entered flag and step 2 together open the screen to typing;
        // OnlyWhileTheNameEntryTakesInput spoils them one at a time.
        front_end.state = state_number(StateId::kNameEntry);
        front_end.entered = true;
        NameEntryScreen screen;
        screen.step = 2;
        front_end.screen = screen;
    }

    bool text(const char* typed)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        // The event only borrows the text pointer, which has to stay valid until the call returns.
        event.text.text = typed;
        return key_to_name_letter(front_end, ui, event);
    }

    bool key(SDL_Keycode code, bool repeat = false, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.key = code;
        event.key.scancode = scancode;
        event.key.repeat = repeat;
        return key_to_name_letter(front_end, ui, event);
    }

    // Hands over the letters typed so far and leaves the front end's list empty, so a fixture used
    // for several events reports each one alone.
    std::vector<std::int32_t> take()
    {
        std::vector<std::int32_t> typed;
        typed.swap(front_end.typed_letters);
        return typed;
    }

    Ui ui;
    FrontEnd front_end;
};

constexpr std::int32_t kPage1 = 90;
// The 94 full-width forms come before the long mark, so its cell is 94 and its code 194; the other
// marks count on from there.
constexpr std::int32_t kLong = 100 + 94;
constexpr std::int32_t kDot = kLong + 1;
constexpr std::int32_t kOpen = kLong + 2;
constexpr std::int32_t kClose = kLong + 3;
constexpr std::int32_t kStar = kLong + 4;

TEST(NameEntryKeys, TypedTextAndKeys)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        std::vector<const char*> texts;
        std::vector<std::int32_t> typed;
    };
    // A plain letter's code is 100 plus its distance from "!": "a" is 97 - 33 = 64, hence 164. A
    // space gives 0 without needing a cell. Round and square brackets share the same two cells.
    // With target kind 1, cells of page 1 are passed over, so "~-a" leaves only the "a".
    const Case cases[] = {
        {"a letter", 0, {"a"}, {100 + 'a' - '!'}},
        {"a space and digits", 0, {"1 2"}, {100 + '1' - '!', 0, 100 + '2' - '!'}},
        {"the marks", 0, {"-.([)]*"}, {kLong, kDot, kOpen, kOpen, kClose, kClose, kStar}},
        {"a page-1 letter", 0, {"~"}, {100 + '~' - '!'}},
        {"a page-1 letter for a machine", 1, {"~-a"}, {100 + 'a' - '!'}},
        {"a letter the grid lacks", 0, {"\xC3\xA9"}, {}},
        {"a full-width letter typed as itself", 0, {"\xEF\xBC\xA1"}, {100 + 'A' - '!'}},
        // The bad continuation byte ends the first character early; "b" is read anew.
        {"a malformed character",
         0,
         {"\xC3"
          "b"},
         {100 + 'b' - '!'}},
        {"two events", 2, {"x", "Y"}, {100 + 'x' - '!', 100 + 'Y' - '!'}},
    };
    for (const Case& c : cases) {
        GridFixture f;
        f.front_end.name_target_kind = c.kind;
        // The text event counts as used even when it adds no letter, as with the accented one.
        for (const char* text : c.texts)
            EXPECT_TRUE(f.text(text)) << c.name;
        EXPECT_EQ(f.take(), c.typed) << c.name;
    }
    // "{" is 90 places after "!", so it is the first cell of page 1 and has code 190.
    EXPECT_EQ(kPage1 + 100, 100 + '{' - '!') << "the fixture's first page-1 letter";
}

TEST(NameEntryKeys, KeyDowns)
{
    struct Case {
        const char* name;
        SDL_Keycode key;
        bool repeat;
        SDL_Scancode scancode;
        bool used;
        std::vector<std::int32_t> typed;
    };
    // Backspace gives -2 and goes on doing so while it repeats; return and keypad enter give -3
    // once, and their repeats are used up without effect. Printable keys are used but type
    // nothing, since their letters arrive as text events. That range ends at tilde, 0x7E: delete,
    // 0x7F, is not used. A key code of 0 falls back on the scancode.
    const Case cases[] = {
        {"backspace", SDLK_BACKSPACE, false, SDL_SCANCODE_UNKNOWN, true, {-2}},
        {"backspace repeating", SDLK_BACKSPACE, true, SDL_SCANCODE_UNKNOWN, true, {-2}},
        {"return", SDLK_RETURN, false, SDL_SCANCODE_UNKNOWN, true, {-3}},
        {"return repeating", SDLK_RETURN, true, SDL_SCANCODE_UNKNOWN, true, {}},
        {"keypad enter", 0x40000058, false, SDL_SCANCODE_UNKNOWN, true, {-3}},
        {"keypad enter repeating", 0x40000058, true, SDL_SCANCODE_UNKNOWN, true, {}},
        {"a letter key", SDLK_A, false, SDL_SCANCODE_UNKNOWN, true, {}},
        {"space", SDLK_SPACE, false, SDL_SCANCODE_UNKNOWN, true, {}},
        {"tilde", SDLK_GRAVE + ('~' - '`'), false, SDL_SCANCODE_UNKNOWN, true, {}},
        {"delete", SDLK_DELETE, false, SDL_SCANCODE_UNKNOWN, false, {}},
        {"escape", SDLK_ESCAPE, false, SDL_SCANCODE_UNKNOWN, false, {}},
        {"an arrow", SDLK_UP, false, SDL_SCANCODE_UNKNOWN, false, {}},
        {"no key code: the scancode's", 0, false, SDL_SCANCODE_BACKSPACE, true, {-2}},
    };
    for (const Case& c : cases) {
        GridFixture f;
        EXPECT_EQ(f.key(c.key, c.repeat, c.scancode), c.used) << c.name;
        EXPECT_EQ(f.take(), c.typed) << c.name;
    }
}

TEST(NameEntryKeys, OnlyWhileTheNameEntryTakesInput)
{
    struct Case {
        const char* name;
        std::int32_t state;
        bool entered;
        std::int32_t step;
    };
    // Steps 1 and 3 lie on either side of the accepting step 2. In each row only one condition
    // differs from the fixture's.
    const Case cases[] = {
        {"another state", state_number(StateId::kTitle), true, 2},
        {"not entered", state_number(StateId::kNameEntry), false, 2},
        {"opening", state_number(StateId::kNameEntry), true, 1},
        {"closing", state_number(StateId::kNameEntry), true, 3},
    };
    for (const Case& c : cases) {
        GridFixture f;
        f.front_end.state = c.state;
        f.front_end.entered = c.entered;
        std::get<NameEntryScreen>(f.front_end.screen).step = c.step;
        // A refused event has to return false as well as type nothing, even for return and letter
        // keys that are otherwise used up.
        EXPECT_FALSE(f.text("a")) << c.name;
        EXPECT_FALSE(f.key(SDLK_RETURN)) << c.name;
        EXPECT_FALSE(f.key(SDLK_A)) << c.name;
        EXPECT_TRUE(f.take().empty()) << c.name;
    }
}

// Every printable ASCII letter without a mark of its own finds a cell whose text NFKC
// turns back into it.
TEST(NameEntryKeys, AsciiFindsItsFullWidthTwin)
{
    GridFixture f;
    const LayoutTable& grid = f.ui.layouts["name_entry"][0];
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    for (char c = 33; c <= 126; ++c) {
        // These seven characters go to marks such as U+3014 for "(", and NFKC does not turn those
        // back into ASCII, so they are left out of the comparison.
        if (std::string_view("([)]*-.").find(c) != std::string_view::npos)
            continue;
        const char typed[] = {c, '\0'};
        ASSERT_TRUE(f.text(typed));
        const std::vector<std::int32_t> got = f.take();
        ASSERT_EQ(got.size(), 1u) << c;
        // Undoes the fixture's 100 + cell. A code below 100 would wrap to a huge index, which the
        // bound check below stops before the grid is read.
        const std::size_t cell = std::size_t(got[0] - 100);
        ASSERT_LT(cell, grid.strings.size());
        lines.push_back("nfkc " + keys_hex_of(grid.strings[cell]));
        expected.push_back(keys_hex_of(std::string(1, c)));
    }
    // All requests go to the model in one run, one answer per line, in the order of `expected`.
    const std::vector<std::string> model = frontend_test::text_model(lines);
    ASSERT_EQ(model.size(), lines.size()) << "the Python model did not run";
    EXPECT_EQ(model, expected);
}

} // namespace
