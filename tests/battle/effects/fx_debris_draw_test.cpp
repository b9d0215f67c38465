/*
 * Checks how a spent shell is thrown from a weapon, how it is drawn, and when nothing is thrown.
 * debris_start takes the weapon slot's muzzle_index, finds that eject point in the fighter's
 * model, places it through the posed node and fills a free entry of the shell ring in FxState.
 * debris_draw then blends between the entry's previous and current positions. DebrisFixture
 * supplies a fighter for which all of this works, so that a test can break one link at a time.
 */
#include "battle/effects/fx_debris_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "battle/effects/fx_pass_assets.h"
#include "battle/effects/fx_state.h"
#include "world/data/battle_weapon_row.h"
#include "world/support/world_builder.h"

namespace {

constexpr std::int32_t kDebrisOne = 65536;
constexpr std::int32_t kDebrisLoadout = 41;

// Fighter 2 with build 41 whose weapon slot 1 has two eject points on nodes 0 and 15, and
// a pose whose slot 1 holds node transforms: node 0 at (1, 2, 3), node 15 at (0, 5, 0).
struct DebrisFixture {
    std::unique_ptr<FxState> fx = effects_state_create();
    WorldBuilder builder;
    BattleWeaponRow row;
    std::unique_ptr<World> world;

    DebrisFixture()
    {
        fx->random.state = 0; // as fx_reset leaves it
        FighterModel model;
        model.id = kDebrisLoadout;
        // The fourth number of an entry is its node. This list holds the points and the next one
        // the directions under the same index, so entry 0 starts at (0.5, 0, 0.25) and flies along
        // x.
        model.block_entries[1][0] = {MuzzleEntry{kDebrisOne / 2, 0, kDebrisOne / 4, 0},
                                     MuzzleEntry{0, 0, 0, 15}, MuzzleEntry{0, 0, 0, 20}};
        model.block_entries[1][1] = {MuzzleEntry{kDebrisOne, 0, 0, 0}, MuzzleEntry{0, kDebrisOne, 0, 0},
                                     MuzzleEntry{0, kDebrisOne, 0, 0}};
        builder.data().fighter_models.push_back(model);
        FighterSlot& f = builder.fighter(2, -1, {});
        f.loadout_id = kDebrisLoadout;
        FighterPose& pose = f.pose;
        // With a count of 2, node 15 is out of reach until a test raises it, although the loop
        // below gives its frame unit axes too.
        pose.block_frame_counts[1] = 2;
        for (FixedFrame& frame : pose.block_frames[1]) {
            frame = FixedFrame{};
            frame.x_axis[0] = frame.y_axis[1] = frame.z_axis[2] = kDebrisOne;
        }
        pose.block_frames[1][0].origin[0] = kDebrisOne;
        pose.block_frames[1][0].origin[1] = 2 * kDebrisOne;
        pose.block_frames[1][0].origin[2] = 3 * kDebrisOne;
        pose.block_frames[1][15].origin[1] = 5 * kDebrisOne;
        world = builder.build();
        // The slot points at this fixture's own row, so a copied fixture would still refer to the
        // row of the first.
        WeaponSlot& slot = world->fighters[2].combat.slots[1];
        slot.row = &row;
        slot.muzzle_index = 0;
    }

    WeaponSlot& slot() { return world->fighters[2].combat.slots[1]; }
};

TEST(DebrisStart, EjectsFromThePointOfThePoseRecord)
{
    DebrisFixture t;
    // Entry 255 is taken, so the search wraps round to entry 0 and leaves debris_next at 1.
    t.fx->debris_next = 255;
    t.fx->debris[255].life = 3.0f;
    debris_start(*t.fx, *t.world, 2, 1);
    EXPECT_EQ(t.fx->debris_next, 1);
    const FxShell& shell = t.fx->debris[0];
    EXPECT_EQ(shell.life, 40.0f);
    // The point (0.5, 0, 0.25) in the frame at (1, 2, 3), both with z turned to the drawing side.
    const Mat4 expected = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1.5f, 2.0f, -3.25f, 1};
    EXPECT_EQ(shell.matrix, expected);
    EXPECT_EQ(shell.previous_position, (Vec3f{1.5f, 2.0f, -3.25f}));
    // The random stream's first draw from state 0 is 38: a turn of (38 / 32767 - 0.5) x pi / 10.
    const double angle = (38.0 / 32767.0 - 0.5) * std::numbers::pi * 0.1;
    EXPECT_NEAR(shell.velocity.x, 0.05 * std::cos(angle), 1e-7);
    EXPECT_NEAR(shell.velocity.y, 0.05 * std::sin(angle), 1e-7);
    EXPECT_NEAR(shell.velocity.z, 0.0, 1e-7);
    EXPECT_EQ(t.fx->random.state, 2531011u);

    std::vector<DrawItem> items;
    fx_pass_test::pass_assets(t.fx->assets, {923});
    // Moves only the current x, away from the previous 1.5. Entries 0 and 255 both have life, and
    // two items are expected, entry 0 first.
    t.fx->debris[0].matrix[12] = 3.5f;
    debris_draw(*t.fx, kMat4Identity, items, 0.25f);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].bucket, 2);
    EXPECT_FLOAT_EQ(items[0].world[12], 2.0f); // 1.5 + (3.5 - 1.5) / 4
    EXPECT_FLOAT_EQ(items[0].world[14], 3.25f);
}

TEST(DebrisStart, MissingPiecesEjectNothing)
{
    struct Case {
        const char* name;
        int fighter;
        int weapon;
        std::int32_t eject;
        std::int32_t node_count;
        bool no_fight;
        bool empty_slot;
        bool other_build;
        bool started;
    };
    // Three points exist, so index 3 is past them. Point 1 sits on node 15 and fails with a count
    // of 2. A count of 1000 is cut to 16, which lets node 15 through but not node 20, and -5
    // counts as none.
    const Case cases[] = {
        {"the eject point", 2, 1, 0, 2, false, false, false, true},
        {"no eject index", 2, 1, -1, 2, false, false, false, false},
        {"index past the points", 2, 1, 3, 2, false, false, false, false},
        {"node past the count", 2, 1, 1, 2, false, false, false, false},
        {"count past 16, node 15", 2, 1, 1, 1000, false, false, false, true},
        {"count past 16, node 20", 2, 1, 2, 1000, false, false, false, false},
        {"negative count", 2, 1, 0, -5, false, false, false, false},
        {"without a fight", 2, 1, 0, 2, true, false, false, false},
        {"empty weapon slot", 2, 1, 0, 2, false, true, false, false},
        {"no pose record", 2, 1, 0, 2, false, false, true, false},
        {"the blast slot", 2, 4, 0, 2, false, false, false, false},
        {"a negative slot", 2, -1, 0, 2, false, false, false, false},
        {"a fighter past 5", 6, 1, 0, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebrisFixture t;
        t.slot().muzzle_index = c.eject;
        t.slot().row = c.empty_slot ? nullptr : &t.row;
        t.world->fighters[2].pose.block_frame_counts[1] = c.node_count;
        if (c.other_build)
            t.world->fighters[2].loadout_id = 7;
        if (c.no_fight)
            t.world->battle_data.reset();
        debris_start(*t.fx, *t.world, c.fighter, c.weapon);
        EXPECT_EQ(t.fx->debris[0].life != 0.0f, c.started);
        EXPECT_EQ(t.fx->debris_next, c.started ? 1 : 0);
    }
}

TEST(DebrisStart, AFullRingTakesNoMore)
{
    DebrisFixture t;
    for (FxShell& shell : t.fx->debris)
        shell.life = 1.0f;
    t.fx->debris_next = 17;
    debris_start(*t.fx, *t.world, 2, 1);
    EXPECT_EQ(t.fx->debris_next, 17);
    // The untouched stream shows that a free entry is sought before the random turn is drawn, so a
    // refused shell does not shift later draws.
    EXPECT_EQ(t.fx->random.state, 0u);
    EXPECT_EQ(debris_part_node_count(17), 16);
    EXPECT_EQ(debris_part_node_count(-1), 0);
    EXPECT_EQ(debris_part_node_count(9), 9);
}

} // namespace
