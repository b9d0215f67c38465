/*
 * Checks the chip carousel mainly through three functions: chip_carousel_input steps the cursor or
 * moves the focus, chip_carousel_cards works out where the cards stand, and chip_carousel_draw
 * puts the row on a Ui whose draw list can be read back. They share one ChipCarouselState, in
 * which the cursor changes at once on a step while shown follows when the slide has run out. The
 * tests that press or draw build a CarouselRig, which starts with the rings already faded in,
 * because input is ignored until then. Card positions are compared with an external Python model;
 * the other expectations are written out as numbers.
 */
#include "frontend/shops/chip_carousel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/pads/pad_state.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"

namespace {

constexpr SpriteRect kExit{436.0f, 323.0f, 500.0f, 350.0f};

// One Ui, state and catalogue per rig, so no press, slide or drawn sprite carries over from one
// test to the next.
struct CarouselRig {
    Ui ui;
    ChipCarouselState state;
    PartCatalogue catalogue;

    CarouselRig()
    {
        // The sprite keys looked up by number in these tests go up to 3748, so 4000 seeded sizes
        // cover them.
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        chip_carousel_open(state);
        // Zero in all four rings is the faded-in state, so a rig accepts input on its first call;
        // a test of the fade itself has to open the state again.
        state.rings = {0, 0, 0, 0};
    }
    // Plays one frame of input and returns the carousel's answer: 0 for nothing, -1 or 1 for a
    // step, 2 for a change of focus. The pad, click and wheel are reset afterwards so that a press
    // lasts one call, but the pointer's position and its moved flag stay as the test set them.
    std::int32_t input(std::int32_t n, bool cyclic, std::uint16_t pressed = 0)
    {
        // Emptied before the call and not after it, so the cues of the latest frame can still be
        // read.
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        const std::int32_t r = chip_carousel_input(ui, state, n, cyclic, kExit);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        return r;
    }
    void finish_slide(std::int32_t n, bool cyclic)
    {
        while (state.slide < kCarouselSlideFrames)
            input(n, cyclic);
    }
    // Part numbers equal the row index and the other fields keep their defaults. n must not be
    // negative, since it becomes the vector's size.
    std::vector<CarouselChip> chips(std::int32_t n) const
    {
        std::vector<CarouselChip> rows(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            rows[std::size_t(i)].part = i;
        return rows;
    }
};

TEST(ChipCarousel, InputWaitsForTheRingsAndTheSlide)
{
    CarouselRig rig;
    // The rig has zeroed the rings, so the state is opened again to bring the fade back.
    chip_carousel_open(rig.state);
    // Forty draws fade the rings in; input before that does nothing.
    std::vector<CarouselChip> rows = rig.chips(3);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(chip_carousel_ready(rig.state)) << i;
        EXPECT_EQ(rig.input(3, false, kPadRight), 0) << i;
        // The fade advances in the draw, not in the input. That the next press leads to cursor 1
        // shows that none of the forty early presses was stored.
        chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, rows, true, false);
    }
    EXPECT_TRUE(chip_carousel_ready(rig.state));
    EXPECT_EQ(rig.input(3, false, kPadRight), 1);
    EXPECT_EQ(rig.state.cursor, 1);
    // The cursor names the new chip at once, while shown keeps the old one in the middle until the
    // slide ends. Direction has the opposite sign of the step: a step of 1 slides the row with -1.
    EXPECT_EQ(rig.state.shown, 0);
    EXPECT_EQ(rig.state.direction, -1);
    // While the row slides a press is ignored and the middle card follows at the end.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rig.input(3, false, kPadRight), 0);
    EXPECT_EQ(rig.state.shown, 0);
    // The eighth call after the step ends the slide and moves shown from 0 to 1, yet its own press
    // still does not count, so the cursor stays at 1.
    EXPECT_EQ(rig.input(3, false, kPadRight), 0);
    EXPECT_EQ(rig.state.shown, 1);
    EXPECT_EQ(rig.state.cursor, 1);
}

// With four chips the ends are 0 and 3. Wheel 1 acts like the left button and wheel -1 like the
// right: from 3, a cyclic wheel of -1 returns 1 and lands on 0, while the same turn without
// wrapping returns 0 and stays on 3.
TEST(ChipCarousel, EndsRefuseUnlessCyclic)
{
    struct Case {
        bool cyclic;
        std::int32_t from;
        std::uint16_t pad;
        std::int32_t wheel;
        std::int32_t want_result;
        std::int32_t want_cursor;
    };
    const Case cases[] = {
        {false, 0, kPadLeft, 0, 0, 0}, {false, 3, kPadRight, 0, 0, 3}, {false, 0, 0, 1, 0, 0},
        {false, 3, 0, -1, 0, 3},       {true, 0, kPadLeft, 0, -1, 3},  {true, 3, kPadRight, 0, 1, 0},
        {true, 0, 0, 1, -1, 3},        {true, 3, 0, -1, 1, 0},         {false, 1, 0, 1, -1, 0},
        {false, 1, 0, -1, 1, 2},
    };
    for (const Case& c : cases) {
        CarouselRig rig;
        rig.state.cursor = rig.state.shown = c.from;
        // Set before the call, because the rig's input clears the wheel once the frame is done.
        rig.ui.pointer.wheel = c.wheel;
        EXPECT_EQ(rig.input(4, c.cyclic, c.pad), c.want_result) << c.cyclic << ' ' << c.from;
        EXPECT_EQ(rig.state.cursor, c.want_cursor) << c.cyclic << ' ' << c.from;
        // A step restarts the slide at 0; a refused one leaves it at its full length, which is the
        // resting state.
        EXPECT_EQ(rig.state.slide, c.want_result != 0 ? 0 : kCarouselSlideFrames);
        if (c.want_result != 0) {
            EXPECT_EQ(rig.state.direction, c.want_result == -1 ? 1 : -1);
        }
    }
}

TEST(ChipCarouselFocus, PointerKeysAndClicks)
{
    CarouselRig rig;
    // Down moves the focus to the exit, up back to the row.
    EXPECT_EQ(rig.input(3, false, kPadDown), 2);
    EXPECT_EQ(rig.state.exit_selected, 1);
    EXPECT_EQ(rig.input(3, false, kPadUp), 2);
    EXPECT_EQ(rig.state.exit_selected, 0);
    // The pointer onto the exit button takes the focus.
    rig.ui.pointer.present = true;
    rig.ui.pointer.moved = true;
    // The point 450, 330 lies inside kExit, which spans 436 to 500 across and 323 to 350 down.
    rig.ui.pointer.x = 450.0f;
    rig.ui.pointer.y = 330.0f;
    EXPECT_EQ(rig.input(3, false), 2);
    EXPECT_EQ(rig.state.exit_selected, 1);
    // A click on the right half of the row: focus first, then the step, the click used up.
    rig.ui.pointer.x = 450.0f;
    rig.ui.pointer.y = 200.0f;
    rig.ui.pointer.moved = true;
    EXPECT_EQ(rig.input(3, false), 2);
    // The focus went back to the row in the call above, so this frame holds nothing but the click.
    rig.ui.pointer.moved = false;
    rig.ui.pointer.clicked = true;
    rig.ui.cues.clear();
    // Called directly and not through the rig, whose input clears the click itself and would hide
    // whether the carousel used it up.
    EXPECT_EQ(chip_carousel_input(rig.ui, rig.state, 3, false, kExit), 1);
    EXPECT_FALSE(rig.ui.pointer.clicked);
    EXPECT_EQ(rig.state.cursor, 1);
    ASSERT_EQ(rig.ui.cues.size(), 1u);
    EXPECT_EQ(rig.ui.cues[0].cue, 4);
}

// The cards' places from the Python model: "index x y scale" per card.
std::vector<std::vector<CarouselCard>> model_cards(const std::vector<std::array<int, 6>>& cases)
{
    // Each case is six numbers: one that goes to the model alone, then shown, slide, direction,
    // chip count and cyclic.
    const std::string input = qt_test::process_temp_file("carousel_model_in.txt");
    {
        // The inner scope closes the stream, so the file is complete before the model reads it.
        std::ofstream out(input);
        for (const auto& c : cases)
            out << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << c[3] << ' ' << c[4] << ' ' << c[5] << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_CAROUSEL_MODEL + " < " + input;
    std::vector<std::vector<CarouselCard>> rows;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the result is empty, which the caller's size check turns into a failure.
    if (pipe == nullptr)
        return rows;
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    pclose(pipe);
    std::istringstream in(text);
    std::vector<CarouselCard> row;
    std::string word;
    while (in >> word) {
        // A bar closes the cards of one case, so even a case without cards gives an (empty) row
        // and the later ones keep their index.
        if (word == "|") {
            rows.push_back(row);
            row.clear();
            continue;
        }
        CarouselCard card;
        card.chip = std::stoi(word);
        in >> card.x >> card.y >> card.scale;
        row.push_back(card);
    }
    return rows;
}

TEST(ChipCarouselCards, PlacesAtEverySlideFrameMatchTheModel)
{
    // Both wrap modes, both directions and the nine slide values 0 to 8 with six chips give 36
    // cases; two more use a row of just two chips.
    std::vector<std::array<int, 6>> cases;
    for (const int cyclic : {0, 1})
        for (const int direction : {-1, 1})
            for (int s = 0; s <= 8; ++s)
                cases.push_back({150, 2, s, direction, 6, cyclic});
    cases.push_back({150, 0, 8, -1, 2, 0});
    cases.push_back({150, 0, 8, -1, 2, 1});
    const std::vector<std::vector<CarouselCard>> expected = model_cards(cases);
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh copy per case, because cyclic is overwritten in it.
        ChipCarouselConstants constants = kTuningCarousel;
        constants.cyclic = cases[i][5];
        ChipCarouselState state;
        state.shown = cases[i][1];
        state.slide = cases[i][2];
        state.direction = cases[i][3];
        state.rings = {0, 0, 0, 0};
        const std::vector<CarouselCard> cards = chip_carousel_cards(constants, state, cases[i][4], false);
        ASSERT_EQ(cards.size(), expected[i].size()) << i;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k].chip, expected[i][k].chip) << i << ' ' << k;
            EXPECT_FLOAT_EQ(cards[k].x, expected[i][k].x) << i << ' ' << k;
            EXPECT_FLOAT_EQ(cards[k].y, expected[i][k].y) << i << ' ' << k;
            EXPECT_FLOAT_EQ(cards[k].scale, expected[i][k].scale) << i << ' ' << k;
        }
    }
}

TEST(ChipCarouselCards, GreyAndRingAlpha)
{
    ChipCarouselState state;
    state.shown = 3;
    // Ring k belongs to the cards k places from the middle, and 0 means fully visible: alpha is
    // 255 * (10 - ring) / 10. Ring 2 gives 204 one place away, ring 10 gives 0 two places away and
    // ring 4 gives 153 three places away.
    state.rings = {0, 2, 10, 4};
    for (const bool dim : {false, true}) {
        const std::vector<CarouselCard> cards = chip_carousel_cards(kTuningCarousel, state, 7, dim);
        // Seven chips but six cards: the row holds three to the left of the middle and two to the
        // right, so chip 6 is left out.
        ASSERT_EQ(cards.size(), 6u);
        // Grey drops by 60 per place from 255 in the middle. Dimming halves it in whole numbers,
        // 75 to 37, and leaves the alpha alone.
        const std::int32_t greys[] = {75, 135, 195, 255, 195, 135};
        const float alphas[] = {153.0f, 0.0f, 204.0f, 255.0f, 204.0f, 0.0f};
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k].chip, std::int32_t(k));
            EXPECT_EQ(cards[k].grey, dim ? greys[k] / 2 : greys[k]);
            EXPECT_FLOAT_EQ(cards[k].alpha, alphas[k]);
        }
    }
}

TEST(ChipCarouselDraw, EmptyListDrawsOnlyTheExit)
{
    CarouselRig rig;
    chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, {}, true, false);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 2705).size(), 1u);
    // One sprite in the whole list means that neither cards nor arrows came with the exit.
    EXPECT_EQ(rig.ui.draw_list.size(), 1u);
    rig.ui.draw_list.clear();
    chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, {}, false, false);
    EXPECT_TRUE(rig.ui.draw_list.empty());
    // With no chips there is no index to step to, so the press has to be refused.
    EXPECT_EQ(rig.input(0, false, kPadRight), 0);
}

TEST(ChipCarouselDraw, CounterAndExitFocus)
{
    CarouselRig rig;
    rig.state.intro = kCarouselIntroFrames;
    std::vector<CarouselChip> rows = rig.chips(3);
    chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, rows, true, true);
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 3748).empty());
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 2710).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 2714).size(), 1u);
    // Not cyclic at the first chip: only the right arrow.
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 2709).empty());
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 2725).size(), 1u);
    // Emptied so that the counts below are for the second draw alone.
    rig.ui.draw_list.clear();
    rig.state.exit_selected = 1;
    chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, rows, true, true);
    const std::vector<ui_test::SeenSprite> marks = ui_test::seen_sprites_of(rig.ui, 3748);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_FLOAT_EQ(marks[0].x, 461.0f);
    EXPECT_FLOAT_EQ(marks[1].x, 471.0f);
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 2710).empty());
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 2714).empty());
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 2706).size(), 1u);
}

// The middle chip's name is drawn on text layer 0, blend 257, the layer of its price.
TEST(ChipCarouselDraw, TheMiddleNameOnTextLayerZero)
{
    CarouselRig rig;
    rig.state.intro = kCarouselIntroFrames;
    std::vector<CarouselChip> rows = rig.chips(3);
    rows[0].name = {31, 32, 33};
    chip_carousel_draw(rig.ui, rig.catalogue, kTuningCarousel, rig.state, rows, true, false);
    std::vector<ui_test::SeenSprite> glyphs;
    for (const SpriteQuad& quad : rig.ui.draw_list) {
        const ui_test::SeenSprite seen = ui_test::seen_sprite(quad);
        // The font key together with y 322 picks the name's line out of the whole frame. Three
        // codes must give three glyphs, the first at x 192.
        if (seen.key == kGlyphFontKey && seen.y == 322.0f)
            glyphs.push_back(seen);
    }
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[0].x, 192.0f);
    for (const ui_test::SeenSprite& glyph : glyphs)
        EXPECT_EQ(glyph.blend, 257);
}

} // namespace
