/*
 * Pins down the starting state of two records, SceneFighter and FighterLoadPlan. A default-built
 * one has to read as unfilled: -1 for ids, null for pointers, and empty strings and containers.
 * Neither test loads anything or shares state with the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/fighter_load_plan.h"
#include "model/scene_fighter.h"

namespace {

TEST(SceneRecords, AFreshFighterHasNothing)
{
    // A const object with no initializer compiles only if the type has its own constructor or
    // defaults for its members, so a field added without a starting value can stop the build here.
    const SceneFighter fighter;
    EXPECT_EQ(fighter.table, nullptr);
    EXPECT_EQ(fighter.build, -1);
    for (std::size_t part = 0; part < kFighterPartCount; ++part) {
        EXPECT_EQ(fighter.classes[part], -1);
        EXPECT_EQ(fighter.part_sets[part].asset, -1);
        EXPECT_TRUE(fighter.part_sets[part].objects.empty());
        EXPECT_TRUE(fighter.part_meshes[part].mesh_ids.empty());
        EXPECT_EQ(fighter.part_present[part], 0);
    }
    EXPECT_EQ(fighter.paint_texture, -1);
    EXPECT_EQ(fighter.sticker_set.asset, -1);
    EXPECT_EQ(fighter.sticker_texture, -1);
    for (const MotionSet& motions : fighter.motions) {
        EXPECT_EQ(motions.asset, -1);
        EXPECT_TRUE(motions.clips.empty());
    }
    EXPECT_EQ(fighter.arm_a_graph, -1);
    EXPECT_EQ(fighter.arm_b_graph, -1);
    EXPECT_EQ(fighter.leg_graph, -1);
}

TEST(SceneRecords, AnEmptyPlanHoldsNoPacks)
{
    const FighterLoadPlan plan;
    EXPECT_TRUE(plan.opened.empty());
    for (const std::shared_ptr<const PackFile>& pack : plan.part_packs)
        EXPECT_EQ(pack, nullptr);
    for (std::int32_t id : plan.part_models)
        EXPECT_EQ(id, -1);
    for (std::int32_t id : plan.motion_ids)
        EXPECT_EQ(id, -1);
    EXPECT_EQ(plan.sticker_model, -1);
    // Format starts at 2 rather than -1, so it can't tell an unfilled blob from a filled one.
    for (const TextureBlob* blob : {&plan.paint, &plan.sticker}) {
        EXPECT_EQ(blob->pack, nullptr);
        EXPECT_EQ(blob->format, 2);
        EXPECT_TRUE(blob->name.empty());
        EXPECT_TRUE(blob->bytes.empty());
    }
    EXPECT_TRUE(plan.error.empty());
}

} // namespace
