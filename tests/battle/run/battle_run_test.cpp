/*
 * Starts fights from small packs written by FightFixture and checks what the start leaves in the
 * run and the World, then ticks a few of them. Most tests adjust the fixture's packs, request or
 * World, call write_packs, then start with a kind (1 story, 2 show, 3 replay) and compare the
 * results. The order matters, as the start reads the written packs and the group already in the
 * World. The development switches are also tested on their own, without a fight.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "battle/run/dev/dev_battle_switches.h"
#include "battle/run/story_fighter_slots.h"
#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "pc/settings/pc_settings.h"
#include "world/data/battle_data.h"

namespace {

// Compares the whole object, including any padding, so it is stricter than comparing field by
// field.
bool same_bytes(const RumbleContext& a, const RumbleContext& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(BattleRunStart, StoryFightSetsUpBothEntrants)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.request.kind = FightKind::kFight;
    // The start prints its memory and load report to stdout. The capture is ended before the first
    // assertion on the result, because a failed ASSERT returns from the test and would leave
    // stdout captured.
    testing::internal::CaptureStdout();
    const bool started = battle_run_start(f.run, *f.world, f.request, f.error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << f.error;
    // rfind with position 0 can only match at the very start, so this is a prefix test; the part
    // after it varies and is not compared.
    EXPECT_EQ(out.rfind("battle memory: 0 meshes 0.0 MB, 0 textures 0.0 MB, 0 handles, ", 0), 0u) << out;
    EXPECT_NE(out.find("\nbattle: selector 0 tournament -1, 2 entrants, 1 builds loaded in "),
              std::string::npos)
        << out;

    EXPECT_TRUE(f.run.active);
    EXPECT_FALSE(f.run.show_only);
    EXPECT_TRUE(f.run.replay_log.recording);
    ASSERT_TRUE(f.world->battle_data);
    ASSERT_EQ(f.world->battle_data->entry_points.size(), 2u);
    // Positions are 16.16 fixed point: 10 units are 10 * 65536 = 655360.
    EXPECT_EQ(f.world->battle_data->entry_points[1].position[0], 10 * 65536);
    EXPECT_EQ(f.world->battle_data->entry_points[1].position[2], -5 * 65536);
    // No stock builds: the player's own build is 0, as is the pilot's without an opponent.
    EXPECT_EQ(f.run.loaded_builds[0], 0);
    EXPECT_EQ(f.run.loaded_builds[1], 0);
    EXPECT_EQ(f.run.scenery->fighter_builds[1], 0);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(f.world->fighters[slot].in_use, 1) << slot;
        EXPECT_GT(f.world->fighters[slot].combat.durability, 0) << slot;
        // Fighters stand on the stage's start points: seat 0 on its seat's point.
        const std::int32_t x = f.world->fighters[slot].position[0];
        // Either of the two start points is accepted here, since the one a seat gets is chosen by
        // the start; the check below ties slot 0 to the point recorded for it.
        EXPECT_TRUE(x == 0 || x == 10 * 65536) << slot << " " << x;
        EXPECT_EQ(f.world->fighters[slot].position[2], -5 * 65536) << slot;
    }
    ASSERT_EQ(f.world->battle_data->start_points.size(), 2u);
    EXPECT_EQ(f.world->fighters[0].position[0],
              f.world->battle_data->start_points[std::size_t(f.world->battle_state.start_points[0])].x);
    // The World points at rows owned by the run, so the run must outlive any use of them through
    // the World.
    EXPECT_EQ(f.world->schedule, &f.run.schedule_rows);
    EXPECT_EQ(f.world->roster, &f.run.roster_rows);
    EXPECT_EQ(f.world->fighters[0].seat, 0);
    EXPECT_EQ(f.world->fighters[1].seat, -1);
    EXPECT_EQ(f.world->fighters[2].in_use, 0);
    EXPECT_EQ(f.world->battle_state.front_end_state, 30);
    EXPECT_TRUE(f.packs.library.is_cached("stage_0"));
}

TEST(BattleRunStart, FailuresByKind)
{
    struct Case {
        const char* name;
        int kind;
        bool vs;
        int entry_points;
        const char* missing_table;
        std::string error;
    };
    // The two replay rows show that kind 3 is settled before the versus flag is looked at: both
    // give the same message. An empty error string means that some message is required but its
    // wording is not compared.
    const Case cases[] = {
        {"no entry points", 1, false, 0, nullptr, "no entry points"},
        {"show fight without entry points", 2, false, 0, nullptr, "no entry points"},
        {"versus with nobody entered", 1, true, 2, nullptr, "vs: nobody entered"},
        {"replay", 3, false, 2, nullptr, "replay: nothing recorded"},
        {"replay while versus is set", 3, true, 2, nullptr, "replay: nothing recorded"},
        {"no stage props", 1, false, 2, "stage_props.sexp", ""},
        {"no bodies", 1, false, 2, "bodies.sexp", ""},
        {"no effects table", 1, false, 2, "effects.sexp",
         "pack core has no tables/effects.sexp (run gs_extract --only effects)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightFixture f;
        // The packs are changed before write_packs, which puts them where the start will read
        // them.
        f.packs.entry_points = c.entry_points;
        if (c.missing_table != nullptr)
            f.packs.tables.erase(c.missing_table);
        ASSERT_TRUE(f.write_packs()) << f.error;
        f.request.versus = c.vs;
        EXPECT_FALSE(f.start(c.kind));
        if (c.error.empty())
            EXPECT_FALSE(f.error.empty());
        else
            EXPECT_EQ(f.error, c.error);
        // A failed start must leave nothing behind, whichever step failed: no flags on the run, no
        // battle data in the World and no stage pack in the library's cache.
        EXPECT_FALSE(f.run.active);
        EXPECT_FALSE(f.run.vs);
        EXPECT_FALSE(f.run.show_only);
        EXPECT_FALSE(f.world->battle_data);
        EXPECT_FALSE(f.packs.library.is_cached("stage_0"));
    }
}

TEST(BattleRunStart, VersusWithKindTwoIsAShowFight)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    // The versus flag is set but kind 2 takes precedence, so the fight is a show fight, and a show
    // fight is not recorded.
    f.request.versus = true;
    ASSERT_TRUE(f.start(2)) << f.error;
    EXPECT_TRUE(f.run.show_only);
    EXPECT_FALSE(f.run.vs);
    EXPECT_FALSE(f.run.replay_log.recording);
    EXPECT_EQ(f.world->battle_phase, 1);
}

// A failed versus start gives the renderer group, the versus flag and the borrowed group
// back, so the story fight that follows starts as if it had never been tried.
TEST(BattleRunStart, FailedVersusStartLeavesTheNextStoryFightAlone)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    // A copy taken before the failing start, so the group can be compared byte for byte once it
    // has been given back.
    const RumbleContext before = f.world->rumble[0];
    f.request.versus = true;
    ASSERT_FALSE(f.start(1));
    EXPECT_FALSE(f.run.vs);
    EXPECT_TRUE(same_bytes(f.world->rumble[0], before));

    // The yardstick: a second fixture whose first start is this story fight. The retried one has
    // to match it in phase, fighters and group.
    FightFixture fresh;
    ASSERT_TRUE(fresh.write_packs()) << fresh.error;
    ASSERT_TRUE(fresh.start(1)) << fresh.error;

    f.request.versus = false;
    ASSERT_TRUE(f.start(1)) << f.error;
    EXPECT_FALSE(f.run.vs);
    EXPECT_FALSE(f.run.show_only);
    EXPECT_TRUE(f.run.replay_log.recording);
    EXPECT_EQ(f.world->battle_phase, fresh.world->battle_phase);
    for (int slot = 0; slot < World::kFighters; ++slot) {
        EXPECT_EQ(f.world->fighters[slot].in_use, fresh.world->fighters[slot].in_use) << slot;
        EXPECT_EQ(f.world->fighters[slot].combat.durability, fresh.world->fighters[slot].combat.durability)
            << slot;
    }
    EXPECT_TRUE(same_bytes(f.world->rumble[0], fresh.world->rumble[0]));
}

// A show fight writes its line-up into the group and fills all six places from the
// group's queues; with no tickets queued every place is left free. A story fight keeps
// the group it was given.
TEST(BattleRunStart, ShowFightWritesItsLineUpIntoTheGroup)
{
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        // A line-up value placed in the story before the start; it has to be 3 afterwards for both
        // kinds, so the show fight writes to the group and not to the story.
        f.world->story.lineup[0] = 3;
        ASSERT_TRUE(f.start(kind)) << f.error;
        const RumbleContext& group = f.world->rumble[0];
        if (kind == 2) {
            EXPECT_EQ(group.entrants, 6);
            // Each of the six places must hold -2, the mark of a free place, and so no fighter is
            // put in use.
            for (const BattleSlotEntry& entry : group.roster)
                EXPECT_EQ(entry.player, -2);
            EXPECT_EQ(f.world->fighters[0].in_use, 0);
        } else {
            EXPECT_EQ(group.entrants, 2);
            EXPECT_EQ(group.roster[0].player, 0);
            EXPECT_EQ(f.world->fighters[0].in_use, 1);
        }
        EXPECT_EQ(f.world->story.lineup[0], 3);
    }
}

// Start-point headings go through 16.16 radians: 1.0 is 0x28BE60DC, -1.0 its negation,
// and pi / 2 misses the quarter turn by the 16.16 rounding.
TEST(BattleRunStart, StartPointHeadings)
{
    struct Case {
        float yaw;
        std::uint32_t heading;
    };
    // A full turn is 2^32, so one radian is 2^32 / (2 * pi) = 683565276 = 0x28BE60DC. Minus one
    // radian wraps to 0xD7419F24. For the third row, 1.5707964 * 65536 rounds to 102944, slightly
    // more than pi / 2, and the heading lands 0xBE6 = 3046 above the quarter turn 0x40000000.
    for (const Case c :
         {Case{1.0f, 0x28BE60DCu}, Case{-1.0f, 0u - 0x28BE60DCu}, Case{1.5707964f, 0x40000BE6u}}) {
        SCOPED_TRACE(c.yaw);
        FightFixture f;
        f.packs.entry_yaw = c.yaw;
        ASSERT_TRUE(f.write_packs()) << f.error;
        ASSERT_TRUE(f.start(1)) << f.error;
        // The one yaw is followed through three places: the entry point read from the pack, the
        // start point made from it and the fighter standing there.
        EXPECT_EQ(f.world->battle_data->entry_points[0].heading, c.heading);
        EXPECT_EQ(f.world->battle_data->start_points[1].heading, c.heading);
        EXPECT_EQ(f.world->fighters[0].heading, c.heading);
    }
}

TEST(BattleRunStart, DevDurabilitySwitch)
{
    struct Case {
        const char* text;
        std::int32_t durability;
    };
    // Anything below 1, or text without a leading number, becomes 1, so a fighter never starts
    // with none. Digits before other text count (12x gives 12). Values too large stop at the
    // 32-bit maximum: 4294967295 would turn into -1 if it were merely cut to 32 bits, and the last
    // one does not fit in 64 bits either.
    for (const Case c : {Case{"0", 1}, Case{"-5", 1}, Case{"word", 1}, Case{"2500", 2500}, Case{"12x", 12},
                         Case{"4294967295", 2147483647}, Case{"99999999999999999999", 2147483647}})
        EXPECT_EQ(dev_durability_value(c.text), c.durability) << c.text;

    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ::setenv(kDevDurabilityVariable, "2500", 1);
    // The variable is set only around the start and removed before the result is asserted, so a
    // failing start cannot pass it on to later tests in the process.
    const bool started = f.start(1);
    ::unsetenv(kDevDurabilityVariable);
    ASSERT_TRUE(started) << f.error;
    EXPECT_EQ(f.world->fighters[0].combat.durability, 2500);
}

// The chosen-build flag is taken before the battle state (which holds it) is reset: with
// it set the seat's slot gets the chosen build, without it the player's own (0 here).
TEST(BattleRunStart, SlotBuildTakesTheChosenBuildFlagHeldBeforeTheReset)
{
    struct Case {
        std::uint8_t flag;
        std::int32_t build;
    };
    for (const Case c : {Case{1, 5}, Case{0, 0}}) {
        SCOPED_TRACE(int(c.flag));
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        // A full start comes first to give a usable World; the slot set-up is then run a second
        // time by hand with the flag under test.
        ASSERT_TRUE(f.start(1)) << f.error;
        f.world->battle_state.result.front_end_flag = c.flag;
        FightSetup setup;
        setup.front_end_state = 30;
        setup.chosen_build = 5;
        ASSERT_TRUE(
            story_fighter_slots_setup(*f.world, setup, f.roster, f.run.scenery->stage_record, {}, f.error))
            << f.error;
        // Slot 0 gets build 5 only with the flag set. If the reset came before the flag was read,
        // the first case would give 0 as well.
        EXPECT_EQ(f.world->battle_state.slots[0].loadout_id, c.build);
        EXPECT_EQ(f.world->battle_state.slots[1].loadout_id, 0); // the pilot has no opponent
    }
}

TEST(BattleRunStart, GroupEntrantCountBoundsTheSlots)
{
    // Fewer entrants than the fight has, and more: 0 gives no fighters, 1 gives one, and 8 still
    // gives two, because a story fight sets up at most two.
    for (const int entrants : {0, 1, 8}) {
        SCOPED_TRACE(entrants);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        f.world->rumble[0].entrants = entrants;
        ASSERT_TRUE(f.start(1)) << f.error;
        int in_use = 0;
        // in_use is 0 or 1, so the sum is the number of fighters set up.
        for (const FighterSlot& fighter : f.world->fighters)
            in_use += fighter.in_use;
        EXPECT_EQ(in_use, std::min(entrants, 2));
    }
}

// A scripted fight: the computer pilot is knocked out at step 30 and the step after it
// reports the knock-out.
TEST(BattleRunTick, ScriptedFightToAKnockOut)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    const StepInput input = step_input_cleared();
    // Read as step 30, slot 1.
    const SwitchPair knock_out{true, 30, 1};
    bool destroyed = false;
    // The switch is applied before each tick but acts only when step_count equals 30, which is the
    // case after thirty ticks. The tick that follows raises the count to 31 and reports the event,
    // ending the loop; the limit of 40 only stops a fight in which that never happens.
    for (int tick = 0; tick < 40 && !destroyed; ++tick) {
        vs_ko_apply(*f.world, knock_out);
        battle_run_tick(f.run, *f.world, input);
        for (std::int32_t e = 0; e < f.world->combat.event_count; ++e) {
            const CombatEvent& event = f.world->combat.events[e];
            destroyed = destroyed || (event.kind == CombatEvent::kDestroyed && event.slot == 1);
        }
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(f.world->step_count, 31);
    EXPECT_EQ(f.world->fighters[1].combat.alive, 0);
    EXPECT_EQ(f.world->fighters[1].combat.durability, 0);
    EXPECT_GT(f.world->fighters[0].combat.durability, 0);
    EXPECT_TRUE(f.run.active);
}

TEST(BattleRunTick, OkPressSetsTalkAdvanceOnlyWhenTheHudRuns)
{
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        ASSERT_TRUE(f.start(kind)) << f.error;
        StepInput input = step_input_cleared();
        input.pads[0].pressed = 0x100;
        input.pads[0].held = 0xC0C0;
        battle_run_tick(f.run, *f.world, input);
        // The same press is sent in both kinds. Only the story fight runs the HUD, so only there
        // are the flags set, while the World takes its step in both.
        EXPECT_EQ(f.run.hud.bark.talk_advance, kind == 1);
        EXPECT_EQ(f.run.hud.bark.hud_skip, kind == 1);
        EXPECT_EQ(f.world->step_count, 1);
    }
}

TEST(DevBattleSwitches, PairsAndKnockOuts)
{
    struct Case {
        const char* text;
        bool read;
        std::int32_t first;
        std::int32_t second;
    };
    // Both numbers are needed. Whatever cannot be read gives read false and -1 for both values,
    // never half a pair.
    for (const Case c : {Case{"600:3", true, 600, 3}, Case{"600", false, -1, -1}, Case{"", false, -1, -1},
                         Case{"a:b", false, -1, -1}}) {
        const SwitchPair pair = parse_switch_pair(c.text);
        EXPECT_EQ(pair.read, c.read) << c.text;
        EXPECT_EQ(pair.first, c.first) << c.text;
        EXPECT_EQ(pair.second, c.second) << c.text;
    }
    // A null text, as getenv returns for a variable that is not set, counts as not read and must
    // not crash.
    EXPECT_FALSE(parse_switch_pair(nullptr).read);

    struct Ko {
        std::int32_t step;
        std::int32_t slot;
        std::int32_t durability;
    };
    // Only the first row has both the current step and a slot from 0 to 5. The others miss by the
    // step (4 against 5) or by a slot just outside the range (6 and -1), and must change nobody.
    for (const Ko c : {Ko{5, 2, 0}, Ko{4, 2, 100}, Ko{5, 6, 100}, Ko{5, -1, 100}}) {
        auto world = std::make_unique<World>();
        world->step_count = 5;
        for (FighterSlot& fighter : world->fighters)
            fighter.combat.durability = 100;
        vs_ko_apply(*world, SwitchPair{true, c.step, c.slot});
        for (int slot = 0; slot < World::kFighters; ++slot) {
            // For slots 6 and -1 the comparison never matches, so all six fighters are expected to
            // keep their 100.
            EXPECT_EQ(world->fighters[slot].combat.durability, slot == c.slot ? c.durability : 100)
                << c.step << " " << c.slot << " slot " << slot;
        }
    }
}

// The first frame's snapshots and cameras come from the starting World, and the safe
// picture from the launch flag or the PC settings.
TEST(BattleRunStart, FirstFrameAndSafeArea)
{
    struct Case {
        bool launch_flag;
        int settings; // -1 none
        bool safe;
    };
    // The picture is safe if either source asks for it: a setting of 0 does not undo the launch
    // flag, and without settings the flag decides alone.
    for (const Case c : {Case{false, -1, false}, Case{true, -1, true}, Case{false, 1, true},
                         Case{false, 0, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.launch_flag) + " " + std::to_string(c.settings));
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        PcSettings settings;
        if (c.settings >= 0) {
            settings.values.safe_area = std::uint8_t(c.settings);
            f.run.services.pc_settings = &settings;
        }
        f.run.safe_rect = c.launch_flag;
        FightView view;
        // Leftovers from an earlier fight: a fighter in slot 4 and a followed slot. The start has
        // to overwrite both, which the checks on slot 4 and follow_slot confirm.
        view.previous.fighters[4].present = 1;
        view.follow_slot = 3;
        f.run.services.fight_view = &view;
        ASSERT_TRUE(f.start(1)) << f.error;
        EXPECT_EQ(f.run.scenery->safe_area, c.safe);
        // Both snapshots must be equal after the start, so the first frame gives the same picture
        // whatever fraction of a step it is drawn at.
        for (int slot = 0; slot < World::kFighters; ++slot)
            EXPECT_TRUE(view.previous.fighters[slot] == view.current.fighters[slot]) << slot;
        EXPECT_EQ(view.current.fighters[0].present, 1);
        EXPECT_EQ(view.current.fighters[4].present, 0);
        // The snapshot holds floats made from the World's 16.16 numbers, so 655360 becomes 10.0
        // exactly and can be compared with EXPECT_EQ.
        EXPECT_EQ(view.current.fighters[1].position[0], float(f.world->fighters[1].position[0]) / 65536.0f);
        EXPECT_EQ(view.follow_slot, -1);
        EXPECT_EQ(f.run.camera_rig.area, 0);
        EXPECT_EQ(f.run.camera_rig.replay_camera, -1);
        EXPECT_EQ(f.run.scenery->stage_objects.props.size(), std::size_t(f.world->stage.prop_count));
        EXPECT_EQ(f.run.hud.draw_view, 0);
    }
}

} // namespace
