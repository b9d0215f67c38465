/*
 * Drives the HUD's per-step update over a hand-built World and checks the state it leaves behind.
 * Most tests set fields on a HudUpdateFixture, queue combat events and call step(), which raises
 * the step count, runs the update and then empties the event list, so an event must be queued
 * before the step meant to see it. Menu sounds collect in the Ui's cue list, which tests clear
 * themselves, while placed sounds go to the command ring of an Audio. A few tests call one HUD
 * function directly, where a whole step would change the inputs or add nothing.
 */
#include "battle/hud/hud_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_command.h"
#include "audio/sound_bank.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_view.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/hash/world_hash.h"
#include "world/support/six_fighter_fight.h"
#include "world/world.h"

namespace {

// One in 16.16 fixed point, the form in which the World keeps ammo, lock timers and positions. The
// HUD's own fields are floats, so ammo of 4 * kHudUpdateOne is expected to show as 4.0f.
constexpr std::int32_t kHudUpdateOne = 65536;

// A fight World with fighter 0 seated, in play and shown, and a HUD whose tables count as
// read; the Ui records the menu sounds it is asked for.
struct HudUpdateFixture {
    std::unique_ptr<World> world = std::make_unique<World>();
    Ui ui;
    hud::HudState hud;

    HudUpdateFixture()
    {
        // The update does nothing without battle data or without loaded tables, so both have to be
        // in place before a step can change the HUD.
        world->battle_data = std::make_shared<BattleData>();
        hud.tables_loaded = true;
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
        f.combat.alive = 1;
        f.combat.durability = 1000;
        f.combat.max_durability = 1000;
        // Shown and target both start at the real durability, so this gauge stands still unless a
        // test sets it moving.
        hud.fighters[0].durability_shown = hud.fighters[0].durability_target = 1000;
    }

    // Plays one World step as the HUD sees it. The events are dropped after the update and not
    // before it, so what a test has queued reaches exactly one update.
    void step()
    {
        world->step_count += 1;
        hud::hud_update(hud, ui, *world);
        world->combat.event_count = 0;
    }

    // Queues an event for the next step() and returns it, so a test can go on to fill in fields
    // such as the position. The entry is reset first because step() only sets the count back to
    // zero and leaves old contents in the array.
    CombatEvent& event(std::uint8_t kind, std::int32_t slot, std::int32_t value, std::int32_t effect = 0)
    {
        CombatEvent& e = world->combat.events[world->combat.event_count++];
        e = CombatEvent{};
        e.kind = kind;
        e.slot = slot;
        e.value = value;
        e.effect = effect;
        return e;
    }
};

// One gauge run: the World's value has already gone from start to end when the first step is
// played. Only durability uses maximum; a points case ignores it.
struct HudGaugeCase {
    int kind; // 0 durability, 1 points
    std::int32_t maximum;
    std::int32_t start;
    std::int32_t end;
    int steps;
    // Entry s is the reading after step s + 1, so there must be at least `steps` entries.
    std::vector<std::int32_t> shown;
};

const HudGaugeCase kHudGaugeCases[] = {
#include "hud_gauge_expected.inc"
};

TEST(HudUpdate, GaugesAnimateAsTheModelSays)
{
    for (const HudGaugeCase& c : kHudGaugeCases) {
        HudUpdateFixture t;
        FighterSlot& f = t.world->fighters[0];
        hud::HudFighter& g = t.hud.fighters[0];
        if (c.kind == 0) {
            f.combat.max_durability = c.maximum;
            f.combat.durability = c.end;
            // Both HUD values start at the old number while the World already holds the new one,
            // so the update has to notice the change by itself and start the run.
            g.durability_shown = g.durability_target = c.start;
        } else {
            f.combat.score = c.end;
            g.points_shown = g.points_target = c.start;
        }
        for (int s = 0; s < c.steps; ++s) {
            t.step();
            EXPECT_EQ(c.kind == 0 ? g.durability_shown : g.points_shown, c.shown[std::size_t(s)])
                << c.kind << " " << c.start << " to " << c.end << " step " << s + 1;
        }
    }
}

TEST(HudUpdate, AbsentSlotsAreLeftAlone)
{
    HudUpdateFixture t;
    // Fighter 3 is never put in play, so the shown 77 must not move towards this 500.
    t.world->fighters[3].combat.durability = 500;
    t.hud.fighters[3].durability_shown = 77;
    t.event(CombatEvent::kPopup, 3, 4, 5);
    t.step();
    EXPECT_EQ(t.hud.fighters[3].durability_shown, 77);
    EXPECT_FALSE(t.hud.fighters[3].visible);
    EXPECT_EQ(t.hud.fighters[3].readout_queue_count, 1) << "the events still reach the queue";
}

// Without a refill event the gauge jumps to the real ammo in the same step. A refill event makes
// it climb from the number last shown over 120 steps, in whole numbers until the timer ends.
TEST(HudUpdate, WeaponGaugeFollowsAtOnceUntilARefill)
{
    HudUpdateFixture t;
    FighterSlot& f = t.world->fighters[0];
    hud::HudFighter& g = t.hud.fighters[0];
    f.combat.slots[1].ammo = 4 * kHudUpdateOne;
    t.step();
    EXPECT_EQ(g.weapon_shown[1], 4.0f);

    f.combat.slots[1].ammo = 10 * kHudUpdateOne + kHudUpdateOne / 2;
    t.event(CombatEvent::kRefill, 0, 1);
    t.event(CombatEvent::kRefill, 0, 7); // no such weapon slot
    std::vector<float> shown;
    for (int s = 0; s < 120; ++s) {
        t.step();
        shown.push_back(g.weapon_shown[1]);
    }
    // The last reading is 10.5, so the whole-number check stops one entry short of it; the rising
    // check still compares against it through s + 1.
    for (std::size_t s = 0; s + 1 < shown.size(); ++s) {
        EXPECT_EQ(shown[s], std::trunc(shown[s])) << s;
        EXPECT_LE(shown[s], shown[s + 1]) << s;
    }
    EXPECT_EQ(shown[0], 4.0f);
    EXPECT_EQ(shown[59], 7.0f); // 4 + trunc(6.5 x 60 / 120)
    EXPECT_EQ(shown[119], 10.5f) << "the timer's end shows the value itself";
}

TEST(HudUpdate, NineReadoutMessagesInOneStep)
{
    HudUpdateFixture t;
    for (int i = 1; i <= 9; ++i)
        t.event(CombatEvent::kPopup, 0, i, 100 + i);
    t.step();
    const hud::HudFighter& g = t.hud.fighters[0];
    ASSERT_TRUE(g.visible);
    EXPECT_EQ(g.readout_queue_count, 0);
    for (int line = 0; line < 8; ++line) {
        EXPECT_EQ(g.readout_lines[std::size_t(line)].id, 9 - line) << line;
        EXPECT_EQ(g.readout_lines[std::size_t(line)].value, 109 - line) << line;
        // The full 120 is still there, so a line does not age in the step that takes it from the
        // queue.
        EXPECT_EQ(g.readout_lines[std::size_t(line)].timer, 120.0f) << line;
    }
    EXPECT_EQ(g.readout_queue[0].id, -1);
    EXPECT_EQ(g.readout_scroll_prev, 120.0f);
    // The first step of the scroll takes about 35.15 off 120, which leaves the 84.85 checked again
    // below.
    EXPECT_FLOAT_EQ(g.readout_scroll, 120.0f - 0.29289323f * 120.0f);
    EXPECT_NEAR(g.readout_scroll, 84.85f, 0.01f);
}

TEST(HudUpdate, ReadoutHurriesTheOldestLinesWhileMessagesWait)
{
    hud::HudFighter g;
    for (int line = 0; line < 8; ++line)
        g.readout_lines[std::size_t(line)] = {line, 0, 50.0f};
    g.readout_lines[5].timer = 115.0f; // stops the walk
    g.readout_queue[0] = {20, 0, 120.0f};
    g.readout_queue[1] = {21, 0, 120.0f};
    g.readout_queue[2] = {22, 0, 120.0f};
    g.readout_queue_count = 3;
    hud::hud_readout_update(g);
    EXPECT_EQ(g.readout_queue_count, 3) << "full lines take nothing";
    EXPECT_EQ(g.readout_lines[7].timer, 10.0f);
    EXPECT_EQ(g.readout_lines[6].timer, 10.0f);
    EXPECT_EQ(g.readout_lines[5].timer, 114.0f);
    EXPECT_EQ(g.readout_lines[4].timer, 49.0f);

    // A timer that runs out frees its line: the id becomes -1, the mark of an empty line, and the
    // timer goes back to 120 for the next message.
    hud::HudFighter ending;
    ending.readout_lines[2] = {3, 0, 1.0f};
    hud::hud_readout_update(ending);
    EXPECT_EQ(ending.readout_lines[2].id, -1);
    EXPECT_EQ(ending.readout_lines[2].timer, 120.0f);
}

// The seed is taken by reference and moves on with each call, so two calls give two different
// numbers. The lock box test builds on this pair and on a new HudState starting from seed 1.
TEST(HudUpdate, JitterGeneratorFromSeedOne)
{
    std::uint32_t seed = 1;
    EXPECT_EQ(hud::hud_jitter_next(seed), 16838);
    EXPECT_EQ(hud::hud_jitter_next(seed), 5758);
    EXPECT_EQ(hud::HudState{}.jitter_seed, 1u);
}

// The countdown has 2 left after step 90 and 0 after step 92. Its two cues come at steps 2 and 62,
// sixty steps apart, and fighter 0 stays hidden while it runs.
TEST(HudUpdate, CountdownSoundsOnTheSecondAndSixtySecondSteps)
{
    HudUpdateFixture t;
    hud::hud_start_countdown(t.hud, hud::kViewerCountdown);
    std::vector<std::pair<int, UiCue>> heard;
    for (int s = 1; s <= 92; ++s) {
        // Emptied before each step, so whatever is in the list afterwards was asked for in step s.
        t.ui.cues.clear();
        t.step();
        for (const UiCue& cue : t.ui.cues)
            heard.push_back({s, cue});
        if (s == 90) {
            EXPECT_EQ(t.hud.countdown, 2);
        }
        // Step 91 is not checked either way; the fighter must be hidden up to step 90 and shown
        // after step 92.
        if (s < 91) {
            EXPECT_FALSE(t.hud.fighters[0].visible) << s;
        }
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, 2);
    EXPECT_EQ(heard[0].second, (UiCue{0, 0}));
    EXPECT_EQ(heard[1].first, 62);
    EXPECT_EQ(heard[1].second, (UiCue{0, 1}));
    EXPECT_EQ(t.hud.countdown, 0);
    EXPECT_TRUE(t.hud.fighters[0].visible) << "shown once the countdown is over";
}

// An Audio with bank slot 3 holding 43 cues, 21 and 42 placed ones: its command ring
// records what the HUD played and stopped.
std::unique_ptr<Audio> hud_update_recording_audio()
{
    auto audio = std::make_unique<Audio>();
    auto bank = std::make_unique<SoundBank>();
    bank->active = 1;
    // 43 entries make 42, the lock warning's cue, the last valid index.
    bank->cues.resize(43);
    for (SoundCue& cue : bank->cues) {
        cue.voices.resize(1);
        cue.mix_voices.resize(1);
        // Atomics can be neither copied nor moved, so this vector cannot be resized like the two
        // above; one of the right size is built and moved in whole.
        cue.done_tags = std::vector<std::atomic<std::int32_t>>(1);
    }
    bank->cues[21].is3d = 1;
    bank->cues[42].is3d = 1;
    // The table of banks takes a plain pointer, and it has to be read before the move below
    // empties `bank`. The SoundBank itself stays where it is, kept alive by owned_banks.
    audio->banks[3] = bank.get();
    audio->owned_banks.push_back(std::move(bank));
    return audio;
}

TEST(HudUpdate, WarningAndOneShotCuesAtTheEventPlace)
{
    HudUpdateFixture t;
    auto audio = hud_update_recording_audio();
    t.ui.audio = audio.get();
    // A lock warning with value 1 starts cue 42 at the event's position, and one with value 0
    // stops it. The weapon-open event plays cue 21 although fighter 1 is not in play.
    CombatEvent& warn = t.event(CombatEvent::kLockWarning, 0, 1);
    warn.position[0] = 2 * kHudUpdateOne;
    warn.position[1] = kHudUpdateOne / 2;
    warn.position[2] = -3 * kHudUpdateOne;
    t.event(CombatEvent::kLockWarning, 0, 0);
    t.event(CombatEvent::kWeaponOpen, 1, 0).position[0] = kHudUpdateOne;
    t.event(CombatEvent::kLockWarning, 6, 1); // a slot outside 0..5
    t.step();

    // Four events give three commands, in the order of the events: start 42, stop 42, start 21.
    // The event for slot 6 writes nothing. Fixed-point positions arrive as floats, so -3 *
    // kHudUpdateOne becomes -3.0f.
    const std::uint64_t written = audio->ring_write.load();
    ASSERT_EQ(written, 3u);
    const AudioCommand& start = audio->ring[0];
    EXPECT_EQ(start.kind, kStartVoice);
    EXPECT_EQ(start.slot, 3);
    EXPECT_EQ(start.cue, 42);
    EXPECT_EQ(start.a[0], 2.0f);
    EXPECT_EQ(start.a[1], 0.5f);
    EXPECT_EQ(start.a[2], -3.0f);
    EXPECT_EQ(audio->ring[1].kind, kStopCue);
    EXPECT_EQ(audio->ring[1].cue, 42);
    EXPECT_EQ(audio->ring[2].kind, kStartVoice);
    EXPECT_EQ(audio->ring[2].cue, 21);
    EXPECT_EQ(audio->ring[2].a[0], 1.0f);
    EXPECT_EQ(audio->refused, 0u);

    // Silent: the same events change nothing and stop nothing.
    t.ui.audio = nullptr;
    t.event(CombatEvent::kLockWarning, 0, 1);
    t.event(CombatEvent::kWeaponOpen, 0, 0);
    t.step();
    EXPECT_EQ(audio->ring_write.load(), 3u);
}

// Slot 0 reports a finished lock twice in the same step, yet the cue {3, 11} is asked for once. It
// sounds in phases 0 and 4, but not in phase 2, and not for a fighter whose seat is -1.
TEST(HudUpdate, SeatSoundOncePerSlotInPlayPhases)
{
    struct Case {
        std::int32_t seat;
        std::int32_t phase;
        int sounds;
    };
    const Case cases[] = {{0, 0, 1}, {0, 4, 1}, {0, 2, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        HudUpdateFixture t;
        t.world->fighters[0].seat = c.seat;
        t.world->battle_phase = c.phase;
        t.event(CombatEvent::kLockDone, 0, 0);
        t.event(CombatEvent::kLockDone, 0, 0);
        t.step();
        int heard = 0;
        for (const UiCue& cue : t.ui.cues)
            heard += cue == UiCue{3, 11} ? 1 : 0;
        EXPECT_EQ(heard, c.sounds) << c.seat << " " << c.phase;
    }
}

TEST(HudUpdate, VisibilityRule)
{
    struct Case {
        std::int32_t seat;
        std::int32_t code;
        std::int32_t phase;
        std::int32_t countdown;
        std::uint8_t alive;
        std::uint8_t hidden;
        bool vs;
        bool shown_in_vs;
        bool visible;
    };
    // The cases are best read in groups. Code 18 shows even in phase 3; code 5 is hidden in phase
    // 0 but shown in phase 4, where codes 6 and 3 stay hidden. A fallen fighter is hidden in a
    // normal fight but shown in versus when its slot is shown, while a living one is hidden in
    // versus when its slot is not. A running countdown, the removed flag and phases 1 and 2 each
    // hide a fighter who would otherwise show.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 0, false, true, true},  {-1, 0, 0, 0, 1, 0, false, true, false},
        {0, 18, 3, 0, 1, 0, false, true, true}, {0, 5, 0, 0, 1, 0, false, true, false},
        {0, 5, 4, 0, 1, 0, false, true, true},  {0, 6, 4, 0, 1, 0, false, true, false},
        {0, 3, 4, 0, 1, 0, false, true, false}, {0, 0, 0, 1, 1, 0, false, true, false},
        {0, 0, 0, 0, 0, 0, false, true, false}, {0, 0, 0, 0, 0, 0, true, true, true},
        {0, 0, 0, 0, 1, 1, false, true, false}, {0, 0, 1, 0, 1, 0, false, true, false},
        {0, 0, 2, 0, 1, 0, false, true, false}, {0, 0, 0, 0, 1, 0, true, false, false},
    };
    for (const Case& c : cases) {
        HudUpdateFixture t;
        FighterSlot& f = t.world->fighters[0];
        f.seat = c.seat;
        f.combat.alive = c.alive;
        t.world->battle_state.slots[0].battle_state = c.code;
        t.world->battle_state.slots[0].removed = c.hidden;
        t.world->battle_phase = c.phase;
        t.hud.countdown = c.countdown;
        t.hud.vs_active = c.vs;
        t.hud.vs_slot_shown[0] = c.shown_in_vs;
        // The rule is asked directly, without a step, because an update would first count the
        // countdown of 1 down.
        EXPECT_EQ(hud::hud_fighter_visible(t.hud, *t.world, 0), c.visible)
            << c.seat << " " << c.code << " " << c.phase << " " << c.countdown << " " << int(c.alive) << " "
            << int(c.hidden) << " " << c.vs;
    }
    HudUpdateFixture t;
    // Six is one past the last fighter slot and has to come back as hidden.
    EXPECT_FALSE(hud::hud_fighter_visible(t.hud, *t.world, 6));
}

// Two locks on fighter 2 show both ends of the closing. The box with all its time left stays
// around the aim point at (0.25, 0) with half size 0.125 by 0.0625, so corner 0 is at x 0.25 -
// 0.125 and corner 2 at x 0.25 + 0.125. The box with no time left sits on the target, whose screen
// x of 0.5 is mirrored to -0.5.
TEST(HudUpdate, LockBoxesCloseOnTheirTarget)
{
    HudUpdateFixture t;
    FighterSlot& f = t.world->fighters[0];
    f.combat.lock_time = 40;
    f.combat.lock_box_b = {kHudUpdateOne / 8, kHudUpdateOne / 16};
    t.world->huds[0].sight_screen[0] = -kHudUpdateOne / 4; // mirrored: aim x 0.25
    t.world->huds[0].views[2].screen_x = kHudUpdateOne / 2;
    t.world->huds[0].views[2].screen_y = kHudUpdateOne / 4;
    f.combat.lock_slots[0] = {2, 40 * kHudUpdateOne, 0}; // all the time left: stays open
    f.combat.single_lock = {2, 0, -1};                   // none left: on the target
    // Target 0 would name a fighter, so the other 23 locks are set to -1; only the first lock and
    // the main one may draw jitter numbers.
    for (int k = 1; k < 24; ++k)
        f.combat.lock_slots[k].target = -1;
    t.step();
    const hud::HudFighter& g = t.hud.fighters[0];
    const hud::HudLockBox& open = g.lock_boxes[0];
    EXPECT_EQ(open.target, 2);
    EXPECT_EQ(open.remaining, 40.0f);
    EXPECT_FLOAT_EQ(open.corners[0][0], 0.125f);
    EXPECT_FLOAT_EQ(open.corners[0][1], 0.0625f);
    EXPECT_FLOAT_EQ(open.corners[2][0], 0.375f);
    EXPECT_FLOAT_EQ(open.corners[2][1], -0.0625f);
    // Seed 1 gives 16838 and 5758 to the first box, then the main box draws its own two.
    EXPECT_FLOAT_EQ(open.jitter_x, (16838.0f / 32767.0f - 0.5f) * 0.075f);
    EXPECT_FLOAT_EQ(open.jitter_y, (5758.0f / 32767.0f - 0.5f) * 0.1f);
    const hud::HudLockBox& shut = g.main_lock_box;
    // The jitter is part of the closed box's corners, while the open box's corners above come out
    // without it. Corner 1 lies half a width and half a height, 0.028125 and 0.0375, from the
    // jittered target.
    EXPECT_FLOAT_EQ(shut.corners[1][0], -0.5f + shut.jitter_x + 0.028125f);
    EXPECT_FLOAT_EQ(shut.corners[1][1], 0.25f + shut.jitter_y + 0.0375f);
    EXPECT_EQ(g.lock_boxes[1].target, -1);

    // The same lock next step draws no new jitter; a restarted one does.
    const std::uint32_t seed = t.hud.jitter_seed;
    // Time falling from 40 to 10 is the same lock running on. The later rise from 10 to 20 is what
    // tells the update that the lock has started again.
    f.combat.lock_slots[0].timer = 10 * kHudUpdateOne;
    t.step();
    EXPECT_EQ(t.hud.jitter_seed, seed);
    EXPECT_FLOAT_EQ(g.lock_boxes[0].corners_prev[0][0], 0.125f);
    f.combat.lock_slots[0].timer = 20 * kHudUpdateOne;
    t.step();
    EXPECT_NE(t.hud.jitter_seed, seed);
}

// Mode 0 is the cockpit view. At progress 10 the view is still that of the old mode and at 30 that
// of the new one; the blend is 0.5 at both and 0 again at 40, as it rises and then falls during
// the switch.
TEST(HudUpdate, ViewSwitchShowsTheOldModeForTheFirstHalf)
{
    struct Case {
        std::int32_t mode;
        std::int32_t previous;
        std::int32_t progress;
        float blend;
        bool cockpit;
    };
    const Case cases[] = {{0, 0, 0, 0.0f, true},  {1, 1, 7, 0.0f, false}, {0, 1, 10, 0.5f, false},
                          {0, 1, 30, 0.5f, true}, {1, 0, 10, 0.5f, true}, {1, 0, 40, 0.0f, false}};
    for (const Case& c : cases) {
        HudUpdateFixture t;
        t.world->fighters[0].camera.mode = c.mode;
        // During a switch this field holds the mode being left, whatever its name suggests: with
        // mode 0 and 1 here, the early part still shows mode 1.
        t.world->fighters[0].camera.target_mode = c.previous;
        t.world->fighters[0].camera.transition = c.progress;
        t.step();
        EXPECT_FLOAT_EQ(t.hud.fighters[0].view_switch_blend, c.blend) << c.mode << c.previous << c.progress;
        EXPECT_EQ(t.hud.fighters[0].cockpit_view, c.cockpit) << c.mode << c.previous << c.progress;
    }
}

// Mode 2 raises the fade by one a step up to 30 and then turns into mode 1; mode 3 lowers it to 0
// and then turns into mode 0. Stopping at 29 first shows that the mode changes in the very step
// that reaches the end.
TEST(HudUpdate, FadeModesAndBanner)
{
    HudUpdateFixture t;
    hud::hud_set_fade_mode(t.hud, 2);
    for (int s = 0; s < 29; ++s)
        t.step();
    EXPECT_EQ(t.hud.fade, 29.0f);
    EXPECT_EQ(t.hud.fade_mode, 2);
    t.step();
    EXPECT_EQ(t.hud.fade, 30.0f);
    EXPECT_EQ(t.hud.fade_prev, 29.0f);
    EXPECT_EQ(t.hud.fade_mode, 1);
    hud::hud_set_fade_mode(t.hud, 3);
    for (int s = 0; s < 30; ++s)
        t.step();
    EXPECT_EQ(t.hud.fade, 0.0f);
    EXPECT_EQ(t.hud.fade_mode, 0);

    // A banner starts with 180 steps and loses one with each update.
    hud::hud_show_banner(t.hud, 4);
    EXPECT_EQ(t.hud.banner_slot, 4);
    EXPECT_EQ(t.hud.banner_timer, 180);
    t.step();
    EXPECT_EQ(t.hud.banner_timer, 179);
}

// Slot 0's two lock states from fighter 1 (or 0 itself): a multi-lock mark in slot 0's huds
// record gives the first, a main lock on slot 0 the second; an absent or fallen locker and the
// slot's own marks give nothing.
TEST(HudUpdate, LockStatesFollowTheOtherFightersLocks)
{
    struct Case {
        const char* name;
        int locker;
        bool present;
        bool alive;
        bool mark;
        std::int32_t main_target;
        std::int32_t first, second;
    };
    const Case cases[] = {
        {"none", 1, true, true, false, -1, 0, 0},
        {"multi-lock", 1, true, true, true, -1, 4, 0},
        {"main lock", 1, true, true, false, 0, 0, 4},
        {"both", 1, true, true, true, 0, 4, 4},
        {"main lock on another", 1, true, true, false, 2, 0, 0},
        {"absent locker", 1, false, true, true, 0, 0, 0},
        {"fallen locker", 1, true, false, true, 0, 0, 0},
        {"its own marks", 0, true, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudUpdateFixture t;
        // Fighter 0's own main lock is cleared first so that it cannot count in the other cases.
        // In the last case the locker is fighter 0 itself, and its target is set again just below.
        t.world->fighters[0].combat.single_lock.target = -1;
        FighterSlot& locker = t.world->fighters[c.locker];
        locker.in_use = c.present ? 1 : 0;
        locker.combat.alive = c.alive ? 1 : 0;
        locker.combat.single_lock.target = c.main_target;
        t.world->huds[0].locks_on_me[c.locker] = c.mark ? 1 : 0;
        t.step();
        EXPECT_EQ(t.hud.lock_states[0][0], c.first);
        EXPECT_EQ(t.hud.lock_states[0][1], c.second);
    }
}

// Each condition is taken away while the other holds. step() still raises the World's step count,
// so the zeros come from the update returning early and not from a World that stands still.
TEST(HudUpdate, NothingWithoutTablesOrBattleData)
{
    HudUpdateFixture t;
    t.hud.tables_loaded = false;
    t.step();
    EXPECT_EQ(t.hud.update_count, 0);
    t.hud.tables_loaded = true;
    t.world->battle_data.reset();
    t.step();
    EXPECT_EQ(t.hud.tick, 0);
}

TEST(HudUpdate, VersusQuitBoxOpensInTheUpdateWithItsSounds)
{
    HudUpdateFixture t;
    VersusBlock& vs = t.world->vs;
    vs.active = 1;
    vs.in_versus[0] = 1;
    vs.round_state = 2;
    t.step();
    EXPECT_TRUE(t.hud.vs_active);
    EXPECT_TRUE(t.hud.vs_slot_shown[0]);
    EXPECT_FALSE(t.hud.vs_slot_shown[1]);
    EXPECT_EQ(t.hud.vs_phase, 2);

    t.ui.cues.clear();
    // The box opens with its cursor already on 1, and only the opening cue {0, 5} is heard; the
    // cursor's change from 0 makes no sound of its own in that step.
    vs.confirm_open = 1;
    vs.confirm_cursor = 1;
    t.step();
    EXPECT_TRUE(t.hud.quit_box_open);
    EXPECT_TRUE(t.hud.quit_box_built);
    EXPECT_TRUE(t.ui.draw_list.empty()) << "the frame draws the box, not the update";
    EXPECT_EQ(t.ui.cues, (std::vector<UiCue>{{0, 5}}));

    t.ui.cues.clear();
    // The box's cursor and the menu's cursor move in the same step, and two cues follow.
    vs.confirm_cursor = 0;
    vs.menu_cursor = 2;
    t.step();
    EXPECT_EQ(t.ui.cues, (std::vector<UiCue>{{0, 3}, {0, 4}}));
    EXPECT_EQ(t.hud.quit_box_choice, 0);
    EXPECT_EQ(t.hud.vs_mark_index, 2);

    t.ui.cues.clear();
    // The box closes and the round state leaves 2 in the same step, yet one cue covers both.
    vs.confirm_open = 0;
    vs.round_state = 3;
    vs.round_counter = 12;
    t.step();
    EXPECT_EQ(t.ui.cues, (std::vector<UiCue>{{0, 5}})) << "leaving the menu sounds once";
    EXPECT_FALSE(t.hud.quit_box_open);
    EXPECT_EQ(t.hud.vs_marks_clock, 12.0f);
}

// The HUD reads the World and never writes it: a scripted fight hashes the same, step by
// step, with the HUD updating and drawing beside it and without.
TEST(HudUpdate, FightHashesTheSameWithTheHudOnAndOff)
{
    SixFighterFight with_hud;
    // Copied before any step is run, so both fights start from the same state and any later
    // difference comes from the HUD.
    SixFighterFight without(with_hud);
    Ui ui;
    hud::HudState state;
    state.tables_loaded = true;
    state.view_layout = 1;
    for (int s = 0; s < SixFighterFight::kSteps; ++s) {
        with_hud.run_step(s);
        hud::hud_update(state, ui, with_hud.world());
        hud::hud_draw(state, ui, with_hud.world(), hud::HudView{}, 0.5f);
        without.run_step(s);
        // Both fights have finished step s at this point. The assert ends the test at the first
        // difference, which names the step where the HUD touched the World.
        ASSERT_EQ(hash_record_full(with_hud.world()), hash_record_full(without.world())) << "step " << s;
    }
    // Without this check the test would also pass if every update had returned early and done
    // nothing.
    EXPECT_GT(state.update_count, 0);
}

} // namespace
