/*
 * Tests the path from the world's shots to draw items. shot_models_build moves the current
 * snapshot to shots_previous and fills a new one from the world's shots and the weapon slots that
 * own them; shot_models_draw then turns the two snapshots into items, blended by a fraction. The
 * fixture sets up fighter 1's weapon slot 2 and shots owned by it, and a test builds a new world
 * for each step.
 */
#include "battle/effects/shot_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/fx_pass_assets.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/shot_models_draw.h"
#include "world/data/battle_weapon_row.h"
#include "world/support/world_builder.h"
#include "world/weapons/shots.h"

namespace {

// 1.0 in the world's fixed-point numbers, which have 16 fraction bits.
constexpr std::int32_t kShotOne = 65536;

struct ShotModelsFixture {
    std::unique_ptr<FxState> fx = effects_state_create();
    WorldBuilder builder;
    // The world's weapon slots point at these rows, so the fixture has to outlive the worlds built
    // from it.
    BattleWeaponRow cannon;
    BattleWeaponRow laser;

    ShotModelsFixture()
    {
        cannon.behavior = 1;
        cannon.shot_model = 2;
        laser.behavior = 5;
        // Three entries make 2 the highest valid look; the cases further down use 3 and -1 as the
        // values outside.
        fx->tables.shot_looks.resize(3);
        fx_pass_test::pass_assets(fx->assets, {1007, 918, 933, 1011, 50});
        fx->tables.shot_looks[2].model = 50;
    }

    // Fighter 1's slot 2 carries the row; its shots have owner 1 x 5 + 2.
    WeaponSlot& mount(const BattleWeaponRow* row)
    {
        FighterSlot& f = builder.fighter(1, -1, {});
        WeaponSlot& slot = f.combat.slots[2];
        slot.row = row;
        // -1 means that no shot is the slot's active beam.
        slot.active_shot = -1;
        return slot;
    }

    ShotRecord& shot(int index, std::int32_t state, std::int32_t x)
    {
        ShotRecord& s = builder.shot(index);
        // Stands for fighter 1, slot 2, the slot that mount() fills; the two must agree or the
        // shot finds no weapon.
        s.owner = 7;
        s.state = state;
        // The three axes are unit vectors, so the shot is not turned and a matrix check sees
        // nothing but the z flip.
        s.right[0] = kShotOne;
        s.up[1] = kShotOne;
        s.forward[2] = kShotOne;
        s.origin[0] = x;
        // Depth 2 in the world, which becomes -2 in the snapshot matrix because z is negated.
        s.origin[2] = 2 * kShotOne;
        return s;
    }
};

TEST(ShotModels, SnapshotsSwapEveryStepAndBlendOnlyLikeWithLike)
{
    ShotModelsFixture t;
    t.mount(&t.cannon);
    t.shot(3, 1, 1 * kShotOne);
    t.shot(4, 1, 0);
    std::unique_ptr<World> first = t.builder.build();
    first->fighters[1].combat.slots[2].row = &t.cannon;
    shot_models_build(*t.fx, *first);
    ASSERT_EQ(t.fx->shots[3].kind, 1);
    EXPECT_EQ(t.fx->shots[3].look, 2);
    EXPECT_EQ(t.fx->shots[3].source_slot, 7);
    EXPECT_EQ(fx_pass_test::pass_translation(t.fx->shots[3].matrix), (Vec3f{1.0f, 0.0f, -2.0f}));
    EXPECT_EQ(t.fx->shots[3].matrix[10], -1.0f); // forward with z negated
    // Nothing was built before, so the previous entry is still empty.
    EXPECT_EQ(t.fx->shots_previous[3], ShotModel{});
    // A copy, since the next build overwrites the current entry.
    const ShotModel step_one = t.fx->shots[3];

    // Step two: shot 3 moved on, shot 4 now explodes as a blast, shot 5 is new.
    WorldBuilder& b = t.builder;
    t.mount(&t.cannon);
    t.shot(3, 1, 3 * kShotOne);
    ShotRecord& blast = t.shot(4, 3, 0);
    blast.kind = 5;
    // Life 10 of 20 impact frames is halfway, so the radius running from 0 to 4 gives an extent of
    // 2.
    blast.life = 10 * kShotOne;
    t.shot(5, 1, 0);
    std::unique_ptr<World> second = b.build();
    second->fighters[1].combat.slots[2].row = &t.cannon;
    second->fighters[1].combat.slots[2].blast_radius_start = 0;
    second->fighters[1].combat.slots[2].blast_radius_end = 4 * kShotOne;
    second->fighters[1].combat.slots[2].impact_frames = 20 * kShotOne;
    shot_models_build(*t.fx, *second);
    EXPECT_EQ(t.fx->shots_previous[3], step_one);
    EXPECT_EQ(t.fx->shots[3].matrix[12], 3.0f);
    EXPECT_EQ(t.fx->shots[4].kind, 2);
    EXPECT_EQ(t.fx->shots[4].extent,
              float(curve_lerp_fixed(10 * kShotOne, second->fighters[1].combat.slots[2])) / 65536.0f);
    EXPECT_EQ(t.fx->shots[4].extent, 2.0f);

    // Halfway: shot 3 drawn at x 2 (blended), shot 4 changed kind so drawn unblended.
    std::vector<DrawItem> items;
    // Fraction 0.5 puts shot 3 midway between x 1 in the first step and x 3 in the second. Shot 5
    // has no earlier entry to blend with.
    shot_models_draw(*t.fx, kMat4Identity, Vec3f{0, 0, 10}, items, 0.5f);
    ASSERT_EQ(items.size(), 1u + 3u + 1u); // shot 3, the blast's three, shot 5
    // A plain look turns half a turn about y and is mirrored into the scene's space.
    EXPECT_NEAR(items[0].world[12], 2.0f, 1e-6f);
    EXPECT_NEAR(items[0].world[14], 2.0f, 1e-6f);
    EXPECT_EQ(items[0].bucket, 2);
    EXPECT_EQ(items[1].bucket, 9);
    EXPECT_EQ(items[1].draw_flags, 32u);

    // Step three without a fight: every snapshot entry is fresh, the previous is step two's.
    std::unique_ptr<World> third = b.without_fight().build();
    // Taken before the build, which moves this entry to shots_previous.
    const ShotModel step_two = t.fx->shots[3];
    shot_models_build(*t.fx, *third);
    EXPECT_EQ(t.fx->shots_previous[3], step_two);
    for (const ShotModel& m : t.fx->shots)
        EXPECT_EQ(m, ShotModel{});
}

// One shot and weapon setup with the kind expected of it; kind 0 means that the shot is not drawn.
// The level goes into the slot's refire_timer and comes back as beam_level.
struct ShotKindCase {
    const char* name;
    std::int32_t state;
    std::uint8_t blast_kind;
    bool laser;
    std::int32_t active_shot;
    std::int32_t level;
    std::int32_t look;
    bool empty_slot;
    std::uint8_t kind;
};

TEST(ShotModels, KindsFromTheShotAndItsWeapon)
{
    // The shot under test has index 6. A laser shot is therefore a beam only if active_shot is 6
    // and the level is above 0: active shot 9 or level 0 gives kind 0.
    const ShotKindCase cases[] = {
        {"flying shot", 1, 0, false, -1, 0, 2, false, 1},
        {"exploding, not a sphere", 3, 0, false, -1, 0, 2, false, 0},
        {"blast sphere", 3, 5, false, -1, 0, 2, false, 2},
        {"beam of the slot", 1, 0, true, 6, 3, 2, false, 3},
        {"beam at level 0", 1, 0, true, 6, 0, 2, false, 0},
        {"another shot's beam", 1, 0, true, 9, 3, 2, false, 0},
        {"look past the table", 1, 0, false, -1, 0, 3, false, 0},
        {"negative look", 1, 0, false, -1, 0, -1, false, 0},
        {"weapon slot emptied", 1, 0, false, -1, 0, 2, true, 0},
        {"no shot", 0, 0, false, -1, 0, 2, false, 0},
    };
    for (const ShotKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShotModelsFixture t;
        // A copy per case, so that changing the look does not leak into the next one.
        BattleWeaponRow row = c.laser ? t.laser : t.cannon;
        row.shot_model = c.look;
        t.mount(&row);
        ShotRecord& s = t.shot(6, c.state, 0);
        s.kind = c.blast_kind;
        std::unique_ptr<World> world = t.builder.build();
        WeaponSlot& slot = world->fighters[1].combat.slots[2];
        // Set on the built world, since an emptied slot has to be seen by the build step while the
        // shot still names its owner.
        slot.row = c.empty_slot ? nullptr : &row;
        slot.active_shot = c.active_shot;
        slot.refire_timer = c.level;
        shot_models_build(*t.fx, *world);
        EXPECT_EQ(t.fx->shots[6].kind, c.kind);
        if (c.kind == 3) {
            EXPECT_EQ(t.fx->shots[6].beam_level, c.level);
        }
    }
}

TEST(ShotModels, BeamTintsAndBlastAlpha)
{
    struct TintCase {
        std::uint8_t kind;
        float age;
        std::int32_t level;
        std::uint32_t tint;
    };
    // A beam has 0x20 per level in all four bytes: level 3 gives 0x60, and level 8 would give
    // 0x100, so it is held at 0xFF. A blast stays white while its alpha rises to 0x80 over 20
    // frames: age 10 gives 0x40, 19.9 gives 0x7F and 25 stays at 0x80.
    const TintCase cases[] = {
        {3, 0, 3, 0x60606060u},  {3, 0, 7, 0xE0E0E0E0u},     {3, 0, 8, 0xFFFFFFFFu},
        {2, 10, 0, 0x40FFFFFFu}, {2, 19.9f, 0, 0x7FFFFFFFu}, {2, 25, 0, 0x80FFFFFFu},
    };
    for (const TintCase& c : cases) {
        ShotModelsFixture t;
        // Written straight into the snapshot, without a world. The previous entry is empty, so
        // nothing is blended in.
        ShotModel& m = t.fx->shots[0];
        m.kind = c.kind;
        m.source_slot = 1;
        m.age = c.age;
        m.extent = 1.0f;
        m.beam_level = c.level;
        std::vector<DrawItem> items;
        shot_models_draw(*t.fx, kMat4Identity, Vec3f{5, 0, 0}, items, 0.0f);
        // Without this an empty list would pass the loop below.
        ASSERT_FALSE(items.empty());
        for (const DrawItem& item : items)
            EXPECT_EQ(std::uint32_t(item.tint), c.tint);
    }
}

} // namespace
