/*
 * Drives the replay screen one update at a time through its steps: 0 counts down to the request
 * for the replay, 1 shows the picture overlay and takes input, 2 fades out and 3 has left by exit
 * 0. ReplayRig enters the state in its constructor, and most tests then call run_to_replay before
 * giving any input. Its update clears the recorded cues and drawing first and releases the input
 * afterwards, so each check concerns the latest update alone. MusicReplayRig adds a World, a song
 * list and a sound engine that counts music starts.
 */
#include "frontend/fight/replay_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/fight/fight_music.h"
#include "frontend/front_end.h"
#include "frontend/menu_music_audio.h"
#include "frontend/screen_record.h"
#include "frontend/state_id.h"
#include "music/songs.h"
#include "pc/pads/pad_state.h"
#include "sexp/sexp_parser.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kReplayPictureBase = 3400; // picture i is texture 3400 + i

// The replay screen on a recording Ui with a hand-written "replay" layout: one overlay
// row, and six 16 x 16 pictures at (100, 100).
struct ReplayRig {
    Ui ui;
    FrontEnd front_end;

    ReplayRig()
    {
        // Each texture is 16 x 16, so a picture at (100, 100) is hit by a click at (104, 104) and
        // missed by one at (300, 300).
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        LayoutFile replay;
        LayoutTable frame;
        frame.name = "replay_sprites";
        frame.sprites = {LayoutSprite{3300, 0, 0, 260, 0xFFFFFFFFu, 1, 0}, LayoutSprite{}};
        replay.push_back(frame);
        LayoutTable pictures;
        pictures.name = "replay_sprites_2";
        for (int i = 0; i < kReplayPictures; ++i)
            pictures.sprites.push_back(
                LayoutSprite{kReplayPictureBase + i, 100, 100, 260, 0xFFFFFFFFu, 1, 0});
        pictures.sprites.push_back(LayoutSprite{});
        replay.push_back(pictures);
        ui.layouts["replay"] = replay;
        front_end.state = state_number(StateId::kReplay);
        front_end.states[std::size_t(front_end.state)].cadence = 60;
        front_end.screen = ReplayScreen{};
        // Deliberately not the first picture: the enter has to replace this 2 with 5.
        front_end.replay_view = 2;
        replay_screen_enter(front_end, ui);
    }
    // The cast only lets a const method call screen_head; the step is read and not changed.
    std::int32_t step() const { return screen_head(const_cast<FrontEnd&>(front_end).screen).step; }
    void update(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        replay_screen_update(front_end, ui);
        // A press, a click and a wheel turn last for one update. The pointer's place is kept.
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
    }
    // Waits out the countdown and has the replay start.
    void run_to_replay()
    {
        // Returns in step 1, after 17 updates, when the replay has been asked for but is not yet
        // live.
        while (step() == 0)
            update();
        // The request is answered by hand. The fade must be idle too, since accept is ignored
        // while one runs.
        front_end.fight.live = true;
        ui.fade_phase = 0;
    }
    // Only places the pointer and its click; the next update reads them and then drops the click.
    void click_at(float x, float y)
    {
        ui.pointer.present = true;
        ui.pointer.x = x;
        ui.pointer.y = y;
        ui.pointer.clicked = true;
    }
    // Tells whether the latest update drew picture i, as the draw list is emptied before each one.
    bool picture_shown(std::int32_t i) const
    {
        return !ui_test::seen_sprites_of(ui, kReplayPictureBase + i).empty();
    }
};

TEST(ReplayScreen, AsksForTheReplayInTheSeventeenthUpdate)
{
    ReplayRig r;
    EXPECT_EQ(r.front_end.replay_view, kReplayFirstPicture) << "the overlay starts on picture 5";
    r.ui.fade_phase = 2; // the state is entered from black
    for (int i = 0; i < 16; ++i) {
        r.update();
        EXPECT_EQ(r.front_end.fight_request.kind, FightKind::kNone) << "update " << i + 1;
    }
    r.update();
    EXPECT_EQ(r.front_end.fight_request.kind, FightKind::kReplay);
    EXPECT_EQ(r.step(), 1);
    EXPECT_EQ(r.ui.fade_phase, 3) << "fading in";
    EXPECT_EQ(r.ui.fade_time, 60.0f) << "over the state's cadence";
}

TEST(ReplayScreen, NothingIsDrawnNorTakenWhileNoFightIsLive)
{
    ReplayRig r;
    r.run_to_replay();
    // Step 1 alone is not enough: without a live fight the update neither draws the overlay nor
    // reads the A given below.
    r.front_end.fight.live = false;
    r.update(kPadA);
    EXPECT_EQ(r.step(), 1);
    EXPECT_TRUE(r.ui.cues.empty());
    EXPECT_FALSE(r.picture_shown(5));
}

TEST(ReplayScreen, AClickOnThePictureFlipsItAndIsNoAccept)
{
    ReplayRig r;
    r.run_to_replay();
    r.update();
    EXPECT_TRUE(r.picture_shown(5));
    r.click_at(104, 104);
    r.update();
    // Picture 5 is the last of six, so going one forward wraps round to 0.
    EXPECT_EQ(r.front_end.replay_view, 0) << "one click on picture 5 shows picture 0";
    EXPECT_EQ(r.step(), 1) << "the click was used up before accept was asked";
    EXPECT_TRUE(r.ui.cues.empty());
    // The flipped picture is looked for in the update after the click.
    r.update();
    EXPECT_TRUE(r.picture_shown(0));

    r.click_at(300, 300);
    r.update();
    EXPECT_EQ(r.front_end.replay_view, 0) << "a click beside the picture does not flip it";
    EXPECT_EQ(r.step(), 2) << "but it accepts";
}

TEST(ReplayScreen, TheWheelFlipsBothWaysAndWraps)
{
    struct Case {
        std::int32_t from;
        std::int32_t wheel;
        std::int32_t to;
    };
    // Only the sign of the wheel counts: any positive turn goes one picture back and any negative
    // one forward, so 2 with wheel -3 gives 3. The ends wrap: 0 goes back to 5, and 5 goes forward
    // to 0.
    const std::vector<Case> cases = {{5, 1, 4}, {0, 1, 5}, {5, -1, 0}, {2, -3, 3}};
    for (const Case& c : cases) {
        ReplayRig r;
        r.run_to_replay();
        r.front_end.replay_view = c.from;
        // The click lies on the picture and would flip it by itself. From 5 with wheel 1, a click
        // that also counted would bring 4 back to 5.
        r.click_at(104, 104);
        r.ui.pointer.wheel = c.wheel;
        r.update();
        EXPECT_EQ(r.front_end.replay_view, c.to) << c.from << " wheel " << c.wheel;
        EXPECT_EQ(r.step(), 1) << "the wheel takes the click too";
    }
}

TEST(ReplayScreen, AcceptOnlyWithTheFadeIdleThenLeavesByExitZero)
{
    ReplayRig r;
    r.run_to_replay();
    r.ui.fade_phase = 3;
    r.update(kPadA);
    EXPECT_EQ(r.step(), 1) << "accept is ignored during a fade";
    r.ui.fade_phase = 0;
    r.update(kPadA);
    EXPECT_EQ(r.step(), 2);
    EXPECT_EQ(r.ui.cues, (std::vector<UiCue>{{0, 5}}));
    EXPECT_EQ(r.ui.fade_phase, 1);
    EXPECT_EQ(r.ui.fade_time, 30.0f) << "over half the cadence";
    r.update();
    // The fade was only begun by the accept, so the exit must not be chosen before phase 2 reports
    // black.
    EXPECT_EQ(r.front_end.exit_index, -1) << "waits for black";
    EXPECT_TRUE(r.picture_shown(5)) << "the overlay stays while fading";
    r.ui.fade_phase = 2;
    r.update();
    EXPECT_EQ(r.step(), 3);
    EXPECT_EQ(r.front_end.exit_index, 0);
    // Called by hand, as the tests run no state machine; the leave is what marks the fight as
    // ended.
    replay_screen_leave(r.front_end, r.ui);
    EXPECT_TRUE(r.front_end.fight_ended);
}

TEST(ReplayScreen, TheCursorIsTheReplayCameraChoice)
{
    ReplayRig r;
    r.run_to_replay();
    r.update(kPadRight);
    const std::int32_t moved = r.front_end.replay_view;
    EXPECT_NE(moved, kReplayFirstPicture) << "the pad moves the cursor";
    r.update();
    EXPECT_TRUE(r.picture_shown(moved)) << "the shown picture is the camera the shell hands on";
}

// The replay rig with a story that owns songs 0..12 and a sound that plays them.
struct MusicReplayRig : ReplayRig {
    std::unique_ptr<World> world = std::make_unique<World>();
    frontend_test::MenuMusicAudio music;

    MusicReplayRig()
    {
        // The base constructor has already entered the state by now, so the enter ran before this
        // World and the audio were set. The music must find both in the later updates.
        front_end.world = world.get();
        for (int song = 0; song < 13; ++song)
            world->story.songs[song] = 1;
        std::string songs;
        // Song id n gets track 100 + n, for ids 0 to 80, so a track of 100 or more can be told to
        // come from this list.
        for (int id = 0; id < 81; ++id)
            songs += "(song (id " + std::to_string(id) + ") (wave " + std::to_string(100 + id) + "))";
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // read is reported and the set-up goes on.
        EXPECT_TRUE(read_songs_document(front_end.jukebox, bsexp::sexp_parse_text(songs), error)) << error;
        ui.audio = &music.audio();
    }
};

// The fight-music keys skip on while the replay plays; the pad's right flips the picture
// and leaves the music alone.
TEST(ReplayScreen, TheFightMusicKeysSkipAndThePadFlipsOnly)
{
    MusicReplayRig r;
    r.run_to_replay();
    r.update(kPadRight);
    EXPECT_EQ(r.front_end.replay_view, 0);
    EXPECT_EQ(r.music.starts(), 0);
    r.ui.extra_buttons = kFightMusicKeyNext;
    r.update();
    EXPECT_EQ(r.music.starts(), 1);
    EXPECT_GE(r.music.track(), 100) << "a song's track";
    EXPECT_EQ(r.front_end.replay_view, 0) << "the key is no picture flip";
}

// Under the replay the fight music runs as in the fight: from silence the first song
// starts in the 182nd update.
TEST(ReplayScreen, TheFightMusicGoesOnUnderTheReplay)
{
    MusicReplayRig r;
    r.run_to_replay();
    // The count begins with the live replay; the countdown updates inside run_to_replay are not
    // part of the 182.
    for (int i = 0; i < 181; ++i)
        r.update();
    EXPECT_EQ(r.music.starts(), 0);
    r.update();
    EXPECT_EQ(r.music.starts(), 1);
}

} // namespace
