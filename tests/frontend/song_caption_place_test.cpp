// Every menu screen shows the playing song's caption in one place: from the left edge, 23
// cells wide, on the bottom row or over the bottom panel. Screens are run from their entry
// until they show it, and the caption is found where the glyphs are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/screen_head.h"
#include "frontend/state_id.h"
#include "save/game_options.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kCell = 18;
constexpr std::int16_t kSpaceGlyph = 2; // the caption of no song: one ideographic space

struct CaptionPlace {
    StateId state;
    StateId from;
    std::int32_t y;
};

// One update as the tick runs it, with the menu clock moving.
void update(FrontEnd& front_end, Ui& ui)
{
    ui_begin_frame(ui);
    ui.tick += 1;
    dispatch_front_end_state(front_end, ui);
    ui_fade_step(ui);
}

// The caption's glyphs of the last update: the font's quads on the caption's blend.
std::vector<SpriteQuad> caption_glyphs(const Ui& ui)
{
    std::vector<SpriteQuad> glyphs;
    for (const SpriteQuad& q : ui.draw_list) {
        if (q.key == kGlyphFontKey && q.blend == 263)
            glyphs.push_back(q);
    }
    return glyphs;
}

TEST(SongCaptionPlace, EveryGroupOfScreensShowsItInOnePlace)
{
    const CaptionPlace cases[] = {
        // Screens that placed it at the bottom before.
        {StateId::kOptions, StateId::kTitle, 419},
        {StateId::kKeyConfig, StateId::kOptions, 419},
        {StateId::kSaveLoad, StateId::kTitle, 419},
        // Screens that placed it at the top right, 12 cells wide.
        {StateId::kSystem, StateId::kGarage, 419},
        {StateId::kSaveMenu, StateId::kGarage, 419},
        {StateId::kRecord, StateId::kGarage, 419},
        // Over a bottom panel: the club before, the help menu at the top right.
        {StateId::kClubWired, StateId::kNameEntry, 339},
        {StateId::kPepperTalk, StateId::kClubWired, 339},
    };
    for (const CaptionPlace& c : cases) {
        SCOPED_TRACE(state_number(c.state));
        auto world = std::make_unique<World>();
        GameOptions options;
        FrontEnd front_end;
        front_end.world = world.get();
        front_end.game_options = &options;
        Ui ui;
        ui_test::seed_texture_sizes(ui, 4000, 32.0f, 32.0f);
        ui.font.glyphs = {{0x3000, kSpaceGlyph}};
        ui.font.advance.assign(4, kCell);
        front_end.state = state_number(c.from);
        enter_front_end_state(front_end, ui, state_number(c.state));
        const SongCaption& song = screen_head(front_end.screen).song;
        for (int i = 0; i < 600 && !song.shown; ++i)
            update(front_end, ui);
        ASSERT_TRUE(song.shown);
        EXPECT_EQ(song.x, 0);
        EXPECT_EQ(song.y, c.y);
        EXPECT_EQ(song.cells, 23);
        update(front_end, ui);
        const std::vector<SpriteQuad> glyphs = caption_glyphs(ui);
        ASSERT_FALSE(glyphs.empty());
        for (const SpriteQuad& q : glyphs) {
            EXPECT_GE(q.x, 0.0f);
            EXPECT_LE(q.x + q.w, float(22 * kCell));
            EXPECT_GE(q.y, float(c.y));
            EXPECT_LE(q.y + q.h, float(c.y + kCell));
        }
    }
}

} // namespace
