/*
 * Checks how a fighter slot is put on the field at the start of a battle. The fixture supplies
 * four distinct start points and six unseated roster entries; a test then changes the roster,
 * gates or front-end state and calls the reset functions. The start place comes from a stored
 * position, the seat's chosen point or a random draw, and the tests watch world->random to see how
 * many draws were spent. Other tests cover what surrounds the placement: button maps, the stored
 * build, the first pose and the asset key.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_asset_key.h"
#include "world/fighter/fighter_reset.h"
#include "world/fighter/pad_controls.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/support/index_rand_table.h"
#include "world/world.h"

namespace {

using fixed::kOne;

// The battle data must be attached before world_reset_fighter runs, since start points and the
// random table are read from it. SetUp leaves the draw counter at 0, which the tests' expected
// draw counts rely on.
struct ResetFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    void SetUp() override
    {
        fill_index_rand_table(data->rand_table);
        for (int i = 0; i < 4; ++i) {
            // Point i lies at x = i + 1, y = 2, z = -(i + 1) in whole units and faces i sixteenths
            // of a turn, so a position or heading alone tells which point was used.
            data->start_points.push_back(
                StartPoint{(i + 1) * kOne, 2 * kOne, -(i + 1) * kOne, static_cast<std::uint32_t>(i) << 28});
        }
        world->battle_data = data;
        world_reset_battle_state(*world, kFrontEndBattle);
        for (int i = 0; i < 6; ++i) {
            // A player of -1 means a computer pilot. A value of 0 would seat the entry at seat 0.
            world->rumble[0].roster[i].player = -1;
        }
    }

    // Opens every gate, so that no start point is shut.
    void open_gates()
    {
        // Gate g is tied to prop g, so a test can shut one gate through the state of the prop with
        // the same number.
        world->stage.active = 1;
        for (int g = 0; g < 4; ++g) {
            world->stage.gates[g] = g;
            world->stage.props[g].state = 3;
        }
    }
};

TEST_F(ResetFixture, FreePlayPilotStartsAtSlotModuloPoints)
{
    world->battle_phase = 6;
    world->battle_state.front_end_state = kFrontEndFreePlay;
    StartPlace place;
    // Slot 5 over four points gives 5 % 4 = 1. No draw is made, so the counter stays at 0.
    EXPECT_EQ(fighter_start_point(*world, 5, place), 1);
    EXPECT_EQ(place.x, 2 * kOne);
    EXPECT_EQ(place.heading, 1u << 28);
    EXPECT_EQ(world->random, 0);
}

TEST_F(ResetFixture, RandomPickWithAllGatesOpenEndsWhereItStarted)
{
    open_gates();
    world->random = 6; // the draw gives 7: point 3
    StartPlace place;
    EXPECT_EQ(fighter_start_point(*world, 2, place), 3);
    EXPECT_EQ(place.x, 4 * kOne);
    EXPECT_EQ(world->random, 7);

    // Gate 0 shut: the pick from point 3 walks on to point 0.
    world->stage.props[0].state = 0;
    // The counter is wound back to 6 to repeat the same draw of 7, so the closed gate alone
    // accounts for the new result. Point 3 is the last, and moving on wraps to 0.
    world->random = 6;
    EXPECT_EQ(fighter_start_point(*world, 2, place), 0);
}

TEST_F(ResetFixture, SeatedStartOutOfRangeUsesPointZeroButKeepsTheIndex)
{
    world->rumble[0].roster[0].player = 2;
    // The choice is indexed by seat, not by roster slot: slot 0 is seated at 2 and so reads entry
    // 2. With only four points, 9 is out of range; the position falls back to point 0 at x = 1.0,
    // while partner still records 9.
    world->battle_state.start_points[2] = 9;
    world_reset_fighter(*world, 0);
    const FighterSlot& f = world->fighters[0];
    EXPECT_EQ(f.seat, 2);
    EXPECT_EQ(f.position[0], kOne);
    EXPECT_EQ(world->battle_state.slots[0].partner, 9);
    EXPECT_EQ(world->battle_state.slots[0].battle_state, 1);
    EXPECT_EQ(world->battle_state.slots[0].state_timer, 540 * kOne);
    EXPECT_EQ(world->battle_state.fighter_resets, 1);
    EXPECT_EQ(f.combat.protect_timer, 300 * kOne);
}

TEST_F(ResetFixture, StoredStartIsUsedOnce)
{
    BattleSlotEntry& e = world->rumble[0].roster[3];
    e.start[0] = 77 * kOne;
    e.start[1] = 5;
    e.start[2] = -9;
    // The flag makes the stored position take effect, and the reset clears it. The second reset
    // therefore needs two draws, one for the place and one for the pilot's start, moving the
    // counter from 1 to 3.
    e.start_flag = 1;
    world_reset_fighter(*world, 3);
    EXPECT_EQ(world->fighters[3].position[0], 77 * kOne);
    EXPECT_EQ(world->battle_state.slots[3].battle_state, 0);
    EXPECT_EQ(world->battle_state.slots[3].sub_phase, 1);
    EXPECT_EQ(e.start_flag, 0);
    EXPECT_EQ(world->random, 1) << "no draw for the place; one for the pilot's start";
    world_reset_fighter(*world, 3);
    EXPECT_EQ(world->random, 3);
    EXPECT_EQ(world->fighters[3].position[0], 3 * kOne); // draw 2: point 2
}

// Slot 0 is seated at seat 1 with an explicit configuration, while slot 1 stays a computer pilot.
// Equal maps mean the pilot's built-in layout amounts to this configuration.
TEST_F(ResetFixture, PilotDefaultButtonsMatchTheSameSeatConfiguration)
{
    world->rumble[0].roster[0].player = 1;
    const std::int32_t config[8] = {5, 4, 1, 3, 7, 6, 0, 2};
    for (int k = 0; k < 8; ++k) {
        world->player_buttons[1].buttons[k] = config[k];
    }
    world->player_buttons[1].control = 1;
    world->player_buttons[1].view_change = 0;
    world->player_controls[1] = 0;
    world_reset_fighter(*world, 0);
    world_reset_fighter(*world, 1);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(world->fighters[0].button_map[k], world->fighters[1].button_map[k]) << k;
    }
    // Configuration order is not map order: config[0] is 5, yet map[0] is 32768, the bit that
    // init_pad_button_map gives index 7.
    EXPECT_EQ(world->fighters[1].button_map[0], 32768);
    EXPECT_EQ(world->fighters[1].button_map[4], 256);
    // Only the buttons agree. The seated player's flags are 2 | 4 from the control settings, while
    // the pilot has none set.
    EXPECT_EQ(world->fighters[0].control_flags, 6);
    EXPECT_EQ(world->fighters[1].control_flags, 0);
}

TEST_F(ResetFixture, FightStartsWithFourSeatsAtTheirPoints)
{
    // The points are a permutation in which no seat has its own number, so mixing up seat and
    // point cannot pass unnoticed.
    const std::int32_t points[4] = {2, 0, 3, 1};
    for (int s = 0; s < 4; ++s) {
        world->rumble[0].roster[s].player = static_cast<std::int16_t>(s);
        world->battle_state.start_points[s] = points[s];
    }
    world->profile.camera_view = 4;
    for (int s = 0; s < 4; ++s) {
        world_reset_fighter(*world, s);
    }
    for (int s = 0; s < 4; ++s) {
        const FighterSlot& f = world->fighters[s];
        EXPECT_EQ(f.in_use, 1);
        EXPECT_EQ(f.index, s);
        EXPECT_EQ(f.seat, s);
        EXPECT_EQ(f.position[0], (points[s] + 1) * kOne);
        EXPECT_EQ(f.previous_position[2], -(points[s] + 1) * kOne);
        EXPECT_EQ(f.heading, static_cast<std::uint32_t>(points[s]) << 28);
        EXPECT_EQ(f.camera.yaw, f.heading);
        EXPECT_EQ(f.camera.eye[1], static_cast<std::uint32_t>(3 * kOne));
        EXPECT_EQ(f.camera.mode, 4);
        EXPECT_EQ(f.move_state, 11);
        EXPECT_EQ(f.motion, 28);
        EXPECT_EQ(f.previous_motion, -1);
        EXPECT_EQ(f.motion_marker, -1);
        EXPECT_EQ(f.head_height, f.leg_radius);
        EXPECT_EQ(f.pose.attach_points[19].slot, -1);
        EXPECT_EQ(world->battle_state.slots[s].partner, points[s]);
    }
    EXPECT_EQ(world->battle_state.fighter_resets, 4);
    // Seated fighters with chosen points spend no draws, so the counter must not move.
    EXPECT_EQ(world->random, 0);
}

TEST_F(ResetFixture, FreePlayCoursesByMode)
{
    world->battle_state.front_end_state = kFrontEndFreePlay;
    world->rumble[0].roster[0].player = 0;
    struct Case {
        std::int32_t mode;
        std::int32_t state;
    };
    const Case cases[] = {{0, 24}, {1, 35}, {2, 42}, {3, 1}};
    for (const Case& c : cases) {
        world->battle_state.free_play_mode = c.mode;
        // Set again before each reset, because the previous pass has already cleared it; otherwise
        // the check for 0 would prove nothing after the first mode.
        world->battle_state.letterbox_mode = 2;
        world_reset_fighter(*world, 0);
        EXPECT_EQ(world->battle_state.slots[0].battle_state, c.state) << c.mode;
        EXPECT_EQ(world->battle_state.letterbox_mode, 0);
        EXPECT_EQ(world->fighters[0].controls_locked, 1);
    }
    EXPECT_EQ(world->fighters[0].lock_button_mask, 0xFFFFFFFFu);
}

// The values probe the widening to 32 bits: -1 and -5 must keep their sign, 300 does not fit in a
// byte, and 205 would turn into -51 if read as a signed byte.
TEST_F(ResetFixture, StoreBuildWidensTheEntrant)
{
    BattleSlotEntry& e = world->rumble[0].roster[2];
    e.body = {-1, -5, 0};
    e.weapons[3] = {300, 99, 0};
    e.sticker = 205;
    e.options[9] = -1;
    world_store_fighter_build(*world, 2);
    const FighterBuildRecord& b = world->battle_state.slots[2].build;
    EXPECT_EQ(b.body, -1);
    EXPECT_EQ(b.body_tune, -5);
    EXPECT_EQ(b.weapons[3], 300);
    EXPECT_EQ(b.weapon_tunes[3], 99);
    EXPECT_EQ(b.sticker, 205);
    EXPECT_EQ(b.options[9], -1);
}

TEST_F(ResetFixture, SlotSetUpRefreshesThePoseOfItsModel)
{
    // A quarter turn faces +x: the sight point sits 64.0 ahead at leg height, and the second
    // aim point with it, before the first step runs.
    FighterModel model;
    model.id = 7;
    data->fighter_models.push_back(model);
    FighterBuildRecord build{};
    build.body = build.leg = build.chip = -1;
    for (std::int32_t& w : build.weapons) {
        w = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    const StartPlace at{3 * kOne, 2 * kOne, -5 * kOne, 0x40000000u};
    // Loadout 7 has to come first. It fills the points, so the zeros expected for loadout 8 show
    // that slot set-up clears what the earlier run left in the same slot.
    for (const std::int32_t loadout : {7, 8}) {
        SCOPED_TRACE(loadout);
        FighterSlot& f = world->fighters[0];
        fighter_slot_init(f, *data, 0, -1, build, loadout, at);
        const bool refreshed = loadout == 7; // 8 names no model: nothing to refresh
        // The x value is 3.0 + 64.0 = 67.0, because the quarter turn points the whole distance
        // along +x and leaves z at -5.0.
        const std::int32_t expected[3] = {67 * kOne, 2 * kOne + f.leg_radius, -5 * kOne};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.front_point[k], refreshed ? expected[k] : 0) << k;
            EXPECT_EQ(f.combat.lock_aim_point[k], refreshed ? expected[k] : 0) << k;
        }
        EXPECT_EQ(f.head_height, f.leg_radius);
    }
}

TEST(FighterAssetKey, TakesTheEightWordsOfTheBuild)
{
    FighterBuildRecord b{};
    b.body = 3;
    b.leg = 4;
    for (int k = 0; k < 4; ++k) {
        b.weapons[k] = -1;
    }
    b.color = 9;
    b.sticker = 205;
    FighterAssetKey key;
    // Filling a key must drop the name it held, since that name belonged to an earlier build.
    key.name = "stale";
    fighter_asset_key(key, b);
    // The order is body, leg, four weapons, color, sticker. Empty weapons stay -1 and are not
    // squeezed out, so a word's position keeps its meaning.
    const std::int32_t expected[8] = {3, 4, -1, -1, -1, -1, 9, 205};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(key.words[k], expected[k]) << k;
    }
    EXPECT_TRUE(key.name.empty());
    FighterAssetKey again;
    fighter_asset_key(again, b);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(again.words[k], key.words[k]);
    }
}

} // namespace
