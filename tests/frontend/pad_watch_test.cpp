/*
 * Steps the pad watch update by update over a hand-filled seat table and checks when the lost-pad
 * box rises, what closes it, which presses still reach the screen below and how sound is held
 * meanwhile. Most tests are tables of PwTick rows played by pw_run_ticks on one PadWatchRun, so
 * each row builds on the state the rows before it left. The developer switches come from
 * environment variables that the first watch update latches, so a test sets them before its first
 * step or calls pad_watch_reset_switches. PadMissingBox covers the text of the box and its
 * reopening.
 */
#include "frontend/pad_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_command.h"
#include "audio/sound_bank.h"
#include "audio/sound_cue.h"
#include "frontend/front_end.h"
#include "frontend/text_strings.h"
#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_table.h"
#include "story/font_atlas.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// These are indexes into front_end.states; the constructor below gives them the pad_pause values
// that allow or refuse the box.
constexpr std::int32_t kPwAllowing = 10;
constexpr std::int32_t kPwRefusing = 20;
constexpr std::int32_t kPwNoTick = 0x7fff;

// The watch alone, stepped update by update over a fake seat table.
struct PadWatchRun {
    // The environment belongs to the whole process, so both switches are removed first, or a value
    // set outside would be latched by the first step. A test that wants a switch sets it after
    // building the run.
    PadWatchRun()
    {
        ::unsetenv("GRAVELSTORM_DEV_PAD_LOST");
        ::unsetenv("GRAVELSTORM_DEV_SONGS");
        front_end.world = world.get();
        front_end.seats = &seats;
        front_end.states[std::size_t(kPwAllowing)].pad_pause = 1;
        front_end.states[std::size_t(kPwRefusing)].pad_pause = 0;
        // A state number out of range is looked up as entry 0, so this entry must allow the box
        // for the row with state 200 to keep it up.
        front_end.states[0].pad_pause = 1;
        front_end.state = kPwAllowing;
    }

    // One update; true when the press reached the screen below.
    bool step(std::uint16_t pressed = 0)
    {
        // The count goes up before the watch runs: a fresh run's first step is update 1, and a
        // preset of 298 makes it 299.
        ++front_end.update_count;
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].held = pressed;
        front_end_pad_watch(front_end, ui);
        // The watch swallows a press by changing the pad state in the Ui, so an unchanged value
        // means the screen below would see it. A step without a press returns false.
        return pressed != 0 && ui.pads[0].pressed == pressed;
    }

    // The same cue marks both the raising and the closing of the box, so callers need the active
    // flag to tell them apart.
    bool box_cue() const
    {
        for (const UiCue& cue : ui.cues) {
            if (cue.cue == 13 && cue.bank == 0)
                return true;
        }
        return false;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    SeatTable seats;
    FrontEnd front_end;
    Ui ui;
};

// One update of a table: what the seat table and the front end show, and what follows.
struct PwTick {
    // The first four fields are put in before the update; the others are what must hold after it.
    std::vector<std::int32_t> connected;
    std::int32_t state;
    std::int32_t fade;
    std::uint16_t pressed;
    bool active;
    // The device id of the pad being watched, or -1 for none.
    std::int32_t watched;
    bool lost;
    bool cue;
    bool seen; // the press reached the screen
};

void pw_run_ticks(PadWatchRun& run, const std::vector<PwTick>& ticks, const char* what)
{
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const PwTick& t = ticks[i];
        // The list is replaced whole for each row, so a pad missing from it counts as unplugged
        // from that update on.
        run.seats.connected_pads = t.connected;
        run.front_end.state = t.state;
        run.ui.fade_phase = t.fade;
        const bool seen = run.step(t.pressed);
        EXPECT_EQ(run.front_end.pad_watch.active, t.active) << what << " update " << i;
        EXPECT_EQ(run.front_end.pad_watch.watched, t.watched) << what << " update " << i;
        EXPECT_EQ(pad_lost_flag(run.front_end), t.lost) << what << " update " << i;
        EXPECT_EQ(run.box_cue(), t.cue) << what << " update " << i;
        // Without a press there is nothing to let through, so the row's seen value is not looked
        // at.
        if (t.pressed != 0) {
            EXPECT_EQ(seen, t.seen) << what << " update " << i;
        }
    }
}

// The loss is noted at once even where the box is refused, and the box follows in the first
// allowing state without a fade. Pad 5 was connected before pad 3 went, so it does not close the
// box; pad 9 appears later and becomes the watched one. The press made in the closing update is
// still swallowed, and only the next one gets through.
TEST(PadWatch, LossRaisesTheBoxOnlyWhereAllowedAndANewPadClosesIt)
{
    PadWatchRun run;
    run.front_end.pad_watch.watched = 3;
    pw_run_ticks(run,
                 {
                     {{3, 5}, kPwRefusing, 0, kPadA, false, 3, false, false, true},
                     {{5}, kPwRefusing, 0, kPadA, false, 3, true, false, true}, // remembered
                     {{5}, kPwAllowing, 3, kPadA, false, 3, true, false, true}, // a fade runs
                     {{5}, kPwAllowing, 0, 0, true, 3, true, true, false},      // raised
                     {{5}, kPwAllowing, 0, kPadUp, true, 3, true, false, false},
                     {{5}, 200, 0, kPadDown, true, 3, true, false, false}, // 161 and above count as 0
                     {{5, 9}, kPwAllowing, 0, kPadDown, false, 9, false, true, false},
                     {{5, 9}, kPwAllowing, 0, kPadDown, false, 9, false, false, true},
                 },
                 "new pad");
}

// Closing by hand sets watched to -1. That is why the third row stays quiet although no pad is
// connected: there is no pad left to miss, and the same button now reaches the screen.
TEST(PadWatch, StartAndConfirmForgetTheLostPad)
{
    for (std::uint16_t press : {kPadStart, kPadA}) {
        PadWatchRun run;
        run.front_end.pad_watch.watched = 3;
        pw_run_ticks(run,
                     {
                         {{}, kPwAllowing, 0, 0, true, 3, true, true, false},
                         {{}, kPwAllowing, 0, press, false, -1, false, true, false},
                         {{}, kPwAllowing, 0, press, false, -1, false, false, true},
                     },
                     press == kPadStart ? "start" : "confirm");
    }
}

// The refusing state takes the box down with its cue and still swallows that update's press.
// Watched stays 3 and the loss stays set, so the box rises again as soon as the state allows it.
TEST(PadWatch, LeavingForARefusingStateClosesTheBoxButKeepsTheLoss)
{
    PadWatchRun run;
    run.front_end.pad_watch.watched = 3;
    pw_run_ticks(run,
                 {
                     {{}, kPwAllowing, 0, 0, true, 3, true, true, false},
                     {{}, kPwRefusing, 0, kPadUp, false, 3, true, true, false},
                     {{}, kPwAllowing, 0, 0, true, 3, true, true, false},
                 },
                 "refusing");
}

// Pad 3 stays connected throughout, so the lost flag is false in each row and the box rests on the
// switch alone. Up and B are swallowed without closing it. A closes it and, unlike after a real
// loss, leaves pad 3 watched.
TEST(PadWatch, ForcedBoxStaysUntilStartOrConfirm)
{
    PadWatchRun run;
    ::setenv("GRAVELSTORM_DEV_PAD_LOST", "300", 1);
    // The first row runs as update 299 and the second as 300, the number in the switch.
    run.front_end.update_count = 298;
    run.front_end.pad_watch.watched = 3;
    pw_run_ticks(run,
                 {
                     {{3}, kPwAllowing, 0, 0, false, 3, false, false, false}, // 299
                     {{3}, kPwAllowing, 0, 0, true, 3, false, true, false},   // 300
                     {{3}, kPwAllowing, 0, kPadUp, true, 3, false, false, false},
                     {{3}, kPwAllowing, 0, kPadB, true, 3, false, false, false},
                     {{3}, kPwAllowing, 0, kPadA, false, 3, false, true, false},
                     {{3}, kPwAllowing, 0, 0, false, 3, false, false, false},
                 },
                 "forced");
    // The request is used up once the box has closed, which is why the last row shows no second
    // box.
    EXPECT_FALSE(run.front_end.pad_watch.requested);
    ::unsetenv("GRAVELSTORM_DEV_PAD_LOST");
}

// The number is the earliest update, not the only one. Asked for in update 2, the box is held back
// by the refusing state and then by the fade in update 3, and rises in update 4.
TEST(PadWatch, ForcedBoxWaitsForAnAllowingStateWithoutFade)
{
    PadWatchRun run;
    ::setenv("GRAVELSTORM_DEV_PAD_LOST", "2", 1);
    pw_run_ticks(run,
                 {
                     {{}, kPwRefusing, 0, 0, false, -1, false, false, false},
                     {{}, kPwRefusing, 0, 0, false, -1, false, false, false}, // update 2, refused
                     {{}, kPwAllowing, 1, 0, false, -1, false, false, false},
                     {{}, kPwAllowing, 0, 0, true, -1, false, true, false},
                     {{}, kPwAllowing, 0, kPadStart, false, -1, false, true, false},
                 },
                 "forced later");
    ::unsetenv("GRAVELSTORM_DEV_PAD_LOST");
}

// The music hold commands posted to the mixer, oldest first: 0 pause, 1 resume.
std::vector<int> pw_music_holds(const Audio& audio)
{
    // The commands are read without taking them out, and no mixer runs here to do so. A second
    // call therefore returns the earlier holds too: {0} after the box rises, {0, 1} after it
    // closes.
    std::vector<int> holds;
    const std::uint64_t end = audio.ring_write.load();
    for (std::uint64_t i = audio.ring_read.load(); i < end; ++i) {
        // The read and write positions keep counting up, so they are reduced to a slot only when
        // the ring is accessed.
        const AudioCommand& c = audio.ring[i % Audio::kRingSize];
        if (c.kind == kMusicHold)
            holds.push_back(c.value);
    }
    return holds;
}

// One bank with a single playing voice stands for the effects. Raising the box must pause that
// voice and post a music pause, and closing it must undo both.
TEST(PadWatch, TheBoxPausesAndResumesMusicAndEffects)
{
    PadWatchRun run;
    Audio audio;
    audio.music_stream = 0;
    SoundBank bank;
    bank.cues.resize(1);
    bank.cues[0].voices.resize(1);
    bank.cues[0].voices[0].playing = 1;
    // Atomics can be neither copied nor moved, so the vector is built at its full size and moved
    // in as a whole.
    bank.cues[0].done_tags = std::vector<std::atomic<std::int32_t>>(1);
    bank.cues[0].done_tags[0].store(-1);
    audio.banks[1] = &bank;
    run.ui.audio = &audio;
    run.front_end.pad_watch.watched = 3;
    run.step();
    ASSERT_TRUE(run.front_end.pad_watch.active);
    EXPECT_EQ(pw_music_holds(audio), (std::vector<int>{0}));
    EXPECT_EQ(bank.cues[0].voices[0].paused, 1);
    run.step(kPadStart);
    EXPECT_FALSE(run.front_end.pad_watch.active);
    EXPECT_EQ(pw_music_holds(audio), (std::vector<int>{0, 1}));
    EXPECT_EQ(bank.cues[0].voices[0].paused, 0);
    // The bank and the audio are destroyed before the run, which was declared first, so the
    // pointers to them are taken out here.
    run.ui.audio = nullptr;
    audio.banks[1] = nullptr;
}

// The switch asks for a box in update 1 and pad 3 is missing, yet neither has an effect: even the
// lost flag stays false and presses pass through.
TEST(PadWatch, NothingInVersusMode)
{
    PadWatchRun run;
    ::setenv("GRAVELSTORM_DEV_PAD_LOST", "1", 1);
    run.front_end.vs.versus_active = true;
    run.front_end.pad_watch.watched = 3;
    pw_run_ticks(run,
                 {
                     {{}, kPwAllowing, 0, kPadA, false, 3, false, false, true},
                     {{}, kPwAllowing, 0, kPadA, false, 3, false, false, true},
                 },
                 "versus");
    ::unsetenv("GRAVELSTORM_DEV_PAD_LOST");
}

// With no table to compare against, an absent pad is not a loss, and the watched id is kept as it
// was.
TEST(PadWatch, NoSeatTableDetectsNoLoss)
{
    PadWatchRun run;
    run.front_end.seats = nullptr;
    run.front_end.pad_watch.watched = 3;
    pw_run_ticks(run, {{{}, kPwAllowing, 0, kPadA, false, 3, false, false, true}}, "no seats");
}

// A seat counts when it is in use and its device id is not negative. In the first case the ids in
// use are -1, 7 and 9, so 7 wins; the 4 is lower but its seat is free.
TEST(PadWatch, FindSeatTakesTheLowestActivePad)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, std::int32_t>> seats; // in use, device id
        std::int32_t watched;
    };
    const Case cases[] = {
        {"lowest of the active", {{1, -1}, {1, 7}, {0, 4}, {1, 9}}, 7},
        {"device 0 counts", {{1, 2}, {1, 0}, {0, -1}, {0, -1}}, 0},
        {"none active", {{0, 3}, {0, 1}, {0, -1}, {0, -1}}, -1},
        {"keyboard only", {{1, -1}, {0, -1}, {0, -1}, {0, -1}}, -1},
    };
    for (const Case& c : cases) {
        PadWatchRun run;
        // Set beforehand to show that finding a seat also clears an earlier loss, even when no pad
        // is found.
        run.front_end.pad_watch.lost = true;
        for (std::size_t i = 0; i < c.seats.size(); ++i) {
            run.seats.seats[i].in_use = c.seats[i].first;
            run.seats.seats[i].device.id = c.seats[i].second;
        }
        pad_missing_find_seat(run.front_end);
        EXPECT_EQ(run.front_end.pad_watch.watched, c.watched) << c.what;
        EXPECT_FALSE(pad_lost_flag(run.front_end)) << c.what;
    }
    // Without a seat table the old id 4 is dropped for -1, whereas the watch itself keeps its id
    // in that situation.
    PadWatchRun run;
    run.front_end.seats = nullptr;
    run.front_end.pad_watch.watched = 4;
    pad_missing_find_seat(run.front_end);
    EXPECT_EQ(run.front_end.pad_watch.watched, -1);
}

TEST(PadWatch, LostClearForgetsThePad)
{
    PadWatchRun run;
    run.front_end.pad_watch.watched = 3;
    run.front_end.pad_watch.lost = true;
    pad_lost_clear(run.front_end);
    EXPECT_EQ(run.front_end.pad_watch.watched, -1);
    EXPECT_FALSE(pad_lost_flag(run.front_end));
}

// A font that knows the message's letters: P A D 1..4, the full-width digits 11..14, the
// ideographic space 20 and the pause line's letters.
class PadMissingBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The strings are shared by the whole process, as the call takes no object. Resetting them
        // here and in TearDown keeps this fixture's two texts apart from those of other tests.
        text_strings_reset();
        const std::string text = "(string \"str.25b358\" \"PAD\")\n(string \"str.25b278\" \"OK\")\n";
        PackBuilder builder;
        builder.add_entry(pack_kind_sexp, kPackNoId, "text/strings.sexp",
                          std::vector<std::uint8_t>(text.begin(), text.end()));
        std::string error;
        // The pack has to be on disk before the library opens the folders.
        ASSERT_TRUE(qt_test::write_core_pack(builder, dir_ / "cooked", dir_ / "data", error)) << error;
        std::filesystem::create_directories(dir_ / "data");
        ASSERT_TRUE(library_.open((dir_ / "data").string(), (dir_ / "cooked").string(), error)) << error;
        run_.ui.packs = &library_;
        run_.ui.file_packs["text/strings.sexp"] = "core";
        FontAtlas& font = run_.ui.font;
        // Glyph numbers index the left and advance tables below, so they must stay under 32; the
        // highest here is 20.
        font.glyphs = {{'P', 1},     {'A', 2},     {'D', 3},     {'O', 4},     {'K', 5},
                       {0xFF11, 11}, {0xFF12, 12}, {0xFF13, 13}, {0xFF14, 14}, {0x3000, 20}};
        font.left.assign(32, 0);
        font.advance.assign(32, 18);
    }
    void TearDown() override { text_strings_reset(); }

    // Members are destroyed in reverse order: the run that points to the library goes first, then
    // the library, and the folder with its files last.
    qt_test::TempDir dir_;
    PackLibrary library_;
    PadWatchRun run_;
};

TEST_F(PadMissingBox, SeatOfTheLowestMissingBitAndThePauseLine)
{
    struct Case {
        bool pause;
        std::uint32_t bits;
        std::int16_t digit;
    };
    // The digit names the seat of the lowest set bit: 12 is binary 1100, so bit 2 gives seat 3 and
    // glyph 13, and 6 is binary 110, giving seat 2. No bits at all gives seat 1. Outside the pause
    // the bits are ignored, so 8 also shows seat 1.
    const Case cases[] = {{true, 1, 11},  {true, 2, 12}, {true, 4, 13}, {true, 8, 14},
                          {true, 12, 13}, {true, 6, 12}, {true, 0, 11}, {false, 8, 11}};
    for (const Case& c : cases) {
        run_.front_end.lost_seats = c.bits;
        TextBlock box;
        // Leftover glyphs in lines the message does not use; building the box must empty them.
        box.lines[0] = {99};
        box.lines[5] = {99};
        pad_missing_box_build(run_.front_end, run_.ui, box, c.pause);
        // The letters P, A and D, then the full-width digit, then an ideographic space.
        EXPECT_EQ(box.lines[2], (std::vector<std::int16_t>{1, 2, 3, c.digit, 20})) << c.bits;
        EXPECT_EQ(box.lines[3], (std::vector<std::int16_t>{20})) << c.bits;
        const std::vector<std::int16_t> pause_line =
            c.pause ? std::vector<std::int16_t>{4, 5} : std::vector<std::int16_t>{};
        EXPECT_EQ(box.lines[4], pause_line) << c.bits;
        EXPECT_TRUE(box.lines[0].empty());
        EXPECT_TRUE(box.lines[1].empty());
        EXPECT_TRUE(box.lines[5].empty());
    }
}

// The box counts as continuously shown only if last_drawn is exactly one update back. From 4 to 5
// it stays open, while from 5 to 9 it starts its opening again. Both show functions share this one
// stamp.
TEST_F(PadMissingBox, ReopensWhenNotDrawnInThePreviousUpdate)
{
    PadWatch& watch = run_.front_end.pad_watch;
    watch.box.done = true;
    watch.box.sx = watch.box.sy = 1.0f;
    watch.built = true;
    watch.active = true;
    watch.last_drawn = 4;
    run_.front_end.update_count = 5;
    pad_missing_show_front_end(run_.front_end, run_.ui);
    EXPECT_TRUE(watch.box.done) << "drawn in the previous update: kept open";
    EXPECT_EQ(watch.last_drawn, 5);
    run_.front_end.update_count = 9;
    pad_missing_show_pause(run_.front_end, run_.ui, true);
    EXPECT_FALSE(watch.box.done) << "a gap: opening again";
    EXPECT_EQ(watch.last_drawn, 9);
    // A box that is not active must not renew the stamp, or a later box could pass for one that
    // was already open.
    watch.active = false;
    run_.front_end.update_count = 10;
    pad_missing_show_front_end(run_.front_end, run_.ui);
    EXPECT_EQ(watch.last_drawn, 9) << "no box while it is down";
}

// The song count takes leading digits ("7z" gives 7) and is held within 0 to 78, even for a number
// too long for an integer. The update number is not limited: -5 stays -5, unset gives -1, and text
// without digits gives 0.
TEST(PadWatchSwitches, Parsers)
{
    struct SongCase {
        const char* text;
        std::int32_t count;
    };
    const SongCase songs[] = {{nullptr, 0}, {"", 0},   {"100", 78}, {"78", 78}, {"5", 5},
                              {"0", 0},     {"-3", 0}, {"x", 0},    {"7z", 7},  {"99999999999999999999", 78}};
    // A null pointer must not be streamed as text, hence the substitute word.
    for (const SongCase& c : songs)
        EXPECT_EQ(dev_songs_count(c.text), c.count) << (c.text ? c.text : "unset");
    EXPECT_EQ(dev_pad_lost_update(nullptr), -1);
    EXPECT_EQ(dev_pad_lost_update("300"), 300);
    EXPECT_EQ(dev_pad_lost_update("-5"), -5);
    EXPECT_EQ(dev_pad_lost_update("junk"), 0);
}

// Marking happens once, in the first watch update, and changes only the songs below the count.
TEST(PadWatchSwitches, SongsMarkedOnceAtTheFirstWatch)
{
    struct Case {
        const char* value;
        std::int32_t bought; // songs 0..bought-1 become 1
    };
    const Case cases[] = {{"100", 78}, {"5", 5}, {"0", 0}, {"-3", 0}};
    for (const Case& c : cases) {
        PadWatchRun run;
        std::fill(std::begin(run.world->story.songs), std::end(run.world->story.songs), std::uint8_t(0));
        // Song 100 lies above the limit of 78, so its value must survive even the switch value
        // "100".
        run.world->story.songs[100] = 2;
        ::setenv("GRAVELSTORM_DEV_SONGS", c.value, 1);
        run.step();
        for (std::int32_t i = 0; i < 100; ++i)
            ASSERT_EQ(run.world->story.songs[i], i < c.bought ? 1 : 0) << c.value << " song " << i;
        EXPECT_EQ(run.world->story.songs[100], 2);
        // Latched: a later change of the variable or the songs is left alone.
        run.world->story.songs[0] = 2;
        ::setenv("GRAVELSTORM_DEV_SONGS", "200", 1);
        run.step();
        EXPECT_EQ(run.world->story.songs[0], 2) << c.value;
        EXPECT_EQ(run.world->story.songs[120], 0) << c.value;
        // After the reset the switch reads "200", which is limited to 78, so song 77 is the last
        // one marked.
        pad_watch_reset_switches(run.front_end.pad_watch);
        run.step();
        EXPECT_EQ(run.world->story.songs[77], 1) << "read again after the reset";
        ::unsetenv("GRAVELSTORM_DEV_SONGS");
    }
}

TEST(PadWatchSwitches, PadLostLatched)
{
    PadWatchRun run;
    // An unset variable is latched as well. Setting it to 3 afterwards has no effect, although the
    // next two steps are updates 2 and 3.
    run.step(); // unset: latched as -1
    EXPECT_EQ(run.front_end.pad_watch.forced_update, -1);
    ::setenv("GRAVELSTORM_DEV_PAD_LOST", "3", 1);
    run.step();
    run.step();
    EXPECT_FALSE(run.front_end.pad_watch.active);
    pad_watch_reset_switches(run.front_end.pad_watch);
    // The count is moved on so that the next step is update 300, matching the new switch value.
    run.front_end.update_count = 299;
    ::setenv("GRAVELSTORM_DEV_PAD_LOST", "300", 1);
    run.step();
    EXPECT_TRUE(run.front_end.pad_watch.active);
    EXPECT_EQ(run.front_end.pad_watch.forced_update, 300);
    ::unsetenv("GRAVELSTORM_DEV_PAD_LOST");
}

} // namespace
