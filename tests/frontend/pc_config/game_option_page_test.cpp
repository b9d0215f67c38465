/*
 * Tests the game option page at two levels. Most tests call game_option_change and
 * game_option_item_text directly on an OptionsHarness, checking the options record, the texts and
 * what is passed on to the audio and the screen offsets. The last one sends pad presses through
 * the overlay, to check that a step reaches the same record and sounds a cue only when something
 * changed.
 */
#include "frontend/pc_config/game_option_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_command.h"
#include "frontend/options_harness.h"
#include "pc/pads/pad_state.h"

namespace {

using frontend_test::OptionsHarness;

// One step on one item. Items are numbered as on the page: 0 vibration, 1 BGM, 2 SE, 3 across, 4
// up and down, 5 BUTTON CONFIG. changed is the answer expected from the call, false when the clamp
// leaves the value as it was.
struct GameOptionCase {
    const char* name;
    int item;
    int step;
    GameOptions before;
    GameOptions after;
    bool changed;
};

GameOptions game_options_of(int music, int effects, int x, int y, int vibration)
{
    GameOptions o;
    o.music_volume = music;
    o.effects_volume = effects;
    o.screen_adjust_x = x;
    o.screen_adjust_y = y;
    o.vibration = vibration;
    return o;
}

// Compares just these five fields. An option added to the page has to be added here too, or a
// wrong change to it would pass unseen.
bool game_options_equal(const GameOptions& a, const GameOptions& b)
{
    return a.music_volume == b.music_volume && a.effects_volume == b.effects_volume &&
           a.screen_adjust_x == b.screen_adjust_x && a.screen_adjust_y == b.screen_adjust_y &&
           a.vibration == b.vibration;
}

TEST(GameOptionPage, ClampsFlipsAndTheAudio)
{
    // Volumes move by 15 and are clamped to 0..255: 250 + 15 = 265 becomes 255, and 10 - 15 = -5
    // becomes 0. The screen offsets move by 1 within -32..30 across and -16..14 up and down.
    // Vibration flips whichever way it is stepped.
    const std::vector<GameOptionCase> cases = {
        {"BGM 250 right is 255", 1, 1, game_options_of(250, 0, 0, 0, 0), game_options_of(255, 0, 0, 0, 0),
         true},
        {"BGM 10 left is 0", 1, -1, game_options_of(10, 0, 0, 0, 0), game_options_of(0, 0, 0, 0, 0), true},
        {"BGM 255 right stays", 1, 1, game_options_of(255, 0, 0, 0, 0), game_options_of(255, 0, 0, 0, 0),
         false},
        {"SE 250 right is 255", 2, 1, game_options_of(0, 250, 0, 0, 0), game_options_of(0, 255, 0, 0, 0),
         true},
        {"SE 30 left is 15", 2, -1, game_options_of(0, 30, 0, 0, 0), game_options_of(0, 15, 0, 0, 0), true},
        {"across stops at 30", 3, 1, game_options_of(0, 0, 30, 0, 0), game_options_of(0, 0, 30, 0, 0), false},
        {"across 29 right is 30", 3, 1, game_options_of(0, 0, 29, 0, 0), game_options_of(0, 0, 30, 0, 0),
         true},
        {"across stops at -32", 3, -1, game_options_of(0, 0, -32, 0, 0), game_options_of(0, 0, -32, 0, 0),
         false},
        {"up and down stops at 14", 4, 1, game_options_of(0, 0, 0, 14, 0), game_options_of(0, 0, 0, 14, 0),
         false},
        {"up and down stops at -16", 4, -1, game_options_of(0, 0, 0, -16, 0),
         game_options_of(0, 0, 0, -16, 0), false},
        {"up and down -15 left is -16", 4, -1, game_options_of(0, 0, 0, -15, 0),
         game_options_of(0, 0, 0, -16, 0), true},
        {"vibration flips on a left", 0, -1, game_options_of(0, 0, 0, 0, 0), game_options_of(0, 0, 0, 0, 1),
         true},
        {"vibration flips on a right", 0, 1, game_options_of(0, 0, 0, 0, 1), game_options_of(0, 0, 0, 0, 0),
         true},
        {"BUTTON CONFIG refuses", 5, 1, game_options_of(0, 0, 0, 0, 0), game_options_of(0, 0, 0, 0, 0),
         false},
        {"past the last item", 6, 1, game_options_of(0, 0, 0, 0, 0), game_options_of(0, 0, 0, 0, 0), false},
    };
    for (const GameOptionCase& c : cases) {
        // Built anew for each case, so that no queued command or screen offset is left over from
        // the case before.
        OptionsHarness h;
        auto audio = std::make_unique<Audio>();
        h.ui.audio = audio.get();
        h.options = c.before;
        EXPECT_EQ(game_option_change(h.front_end, h.ui, c.item, c.step), c.changed) << c.name;
        EXPECT_TRUE(game_options_equal(h.options, c.after)) << c.name;
        if (c.item == 1) {
            EXPECT_EQ(audio->music_volume_step, c.after.music_volume) << c.name;
        }
        if (c.item == 2) {
            // ring_write counts the commands written, so the newest sits at written - 1, wrapped
            // by the ring size: after one command that is slot 0. The assert has to come first,
            // since 0 - 1 would wrap round in an unsigned number.
            const std::uint64_t written = audio->ring_write.load();
            ASSERT_GT(written, 0u) << c.name;
            const AudioCommand& last = audio->ring[(written - 1) % Audio::kRingSize];
            EXPECT_EQ(last.kind, kSetEffectsVolume) << c.name;
            EXPECT_EQ(last.value, c.after.effects_volume) << c.name;
        }
        // This holds for refused steps as well: with 30 stepped right the record stays at 30, and
        // the offset must still be 30, although the test itself wrote only the record.
        if (c.item == 3) {
            EXPECT_EQ(h.ui.screen_offset_x, c.after.screen_adjust_x) << c.name;
        }
        if (c.item == 4) {
            EXPECT_EQ(h.ui.screen_offset_y, c.after.screen_adjust_y) << c.name;
        }
    }
}

TEST(GameOptionPage, WithoutAudioTheRecordStillChanges)
{
    OptionsHarness h;
    h.options.music_volume = 100;
    // The step is the same with no Audio attached: 100 + 15 = 115, and the call still reports a
    // change.
    EXPECT_TRUE(game_option_change(h.front_end, h.ui, 1, 1));
    EXPECT_EQ(h.options.music_volume, 115);
}

TEST(GameOptionPage, Texts)
{
    OptionsHarness h;
    // The record stores vibration the other way round from what one might expect: 1 reads as OFF.
    h.options = game_options_of(255, 51, -5, 3, 1);
    EXPECT_EQ(game_option_item_count(), 6);
    const OptionsItemText vibration = game_option_item_text(h.front_end, 0);
    EXPECT_EQ(vibration.name, "VIBRATION");
    EXPECT_EQ(vibration.value, "OFF");
    EXPECT_EQ(vibration.help, "The pad shakes when hit. PC CONFIG's INPUT sets how hard.");
    const OptionsItemText bgm = game_option_item_text(h.front_end, 1);
    EXPECT_EQ(bgm.value, "255");
    // level is the volume as a percentage of 255: 255 gives 100, and the 51 set for SE gives 51 *
    // 100 / 255 = 20. Items that are not volumes give -1.
    EXPECT_EQ(bgm.level, 100);
    EXPECT_EQ(game_option_item_text(h.front_end, 2).level, 20);
    EXPECT_EQ(game_option_item_text(h.front_end, 3).value, "-5");
    EXPECT_EQ(game_option_item_text(h.front_end, 3).level, -1);
    EXPECT_EQ(game_option_item_text(h.front_end, 4).name, "SCREEN UP DOWN");
    const OptionsItemText buttons = game_option_item_text(h.front_end, 5);
    EXPECT_EQ(buttons.value, "NOT IN A FIGHT");
    EXPECT_TRUE(buttons.dimmed);
    EXPECT_FALSE(buttons.arrows);
    EXPECT_EQ(buttons.help, "Not during a fight: the buttons are part of the fight's record. Change them in "
                            "OPTION outside a fight.");
    // Past the last item the text is a default one, blank but with arrows still true.
    const OptionsItemText past = game_option_item_text(h.front_end, 6);
    EXPECT_EQ(past.name, "");
    EXPECT_EQ(past.value, "");
    EXPECT_TRUE(past.arrows);
    EXPECT_FALSE(past.dimmed);
}

TEST(GameOptionPage, TheOverlayStepsItWithCueThree)
{
    OptionsHarness h;
    h.front_end.options.in_fight = true;
    h.front_end.options.page = 7;
    h.front_end.options.items_focus = true;
    h.front_end.options.cursor = 1;
    h.options.music_volume = 250;
    h.step(kPadRight);
    EXPECT_EQ(h.options.music_volume, 255);
    EXPECT_EQ(h.cues(), std::vector<int>{3});
    // Already at 255, so the step is refused. The empty list also shows that the cue of the first
    // press is not reported again.
    h.step(kPadRight);
    EXPECT_TRUE(h.cues().empty()) << "no change, no cue";
    h.front_end.options.cursor = 5;
    h.step(kPadA);
    EXPECT_TRUE(h.cues().empty()) << "BUTTON CONFIG takes no accept";
}

} // namespace
