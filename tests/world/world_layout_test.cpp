/*
 * Pins the memory layout of World and its fighter records, and the values a fresh World starts
 * with. The offsets are compared with fixed numbers, so a field that is added, resized or moved
 * shows up here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <type_traits>

#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

TEST(WorldLayout, PartsAddUpToTheRecordSize)
{
    struct Part {
        std::size_t offset;
        std::size_t size;
    };
    // Every named part and reserved gap in memory order; each must start where the
    // previous one ended.
    const Part parts[] = {
        {offsetof(World, step_count), sizeof(World::step_count)},
        {offsetof(World, camera), sizeof(FreeCamera)},
        {offsetof(World, reserved_28), 4},
        {offsetof(World, battle_data), 16},
        {offsetof(World, fighters), sizeof(FighterSlot) * 6},
        {offsetof(World, combat), sizeof(CombatBlock)},
        {offsetof(World, battle_phase), 4},
        {offsetof(World, huds), sizeof(HudState) * 6},
        {offsetof(World, lock_warnings), sizeof(LockWarning) * 6},
        {offsetof(World, ai), sizeof(AiState) * 6},
        {offsetof(World, ai_reach), 4},
        {offsetof(World, story), sizeof(StoryProgress)},
        {offsetof(World, garages), sizeof(Garages)},
        {offsetof(World, profile), sizeof(PilotProfile)},
        {offsetof(World, rumble), sizeof(RumbleContext) * 4},
        {offsetof(World, player_buttons), sizeof(PlayerButtons) * 4},
        {offsetof(World, player_controls), 4},
        {offsetof(World, random), 4},
        {offsetof(World, vs), sizeof(VersusBlock)},
        {offsetof(World, rules), 3},
        {offsetof(World, reserved_256547), 5},
        {offsetof(World, stage), sizeof(StageState)},
        {offsetof(World, battle_state), sizeof(BattleState)},
        {offsetof(World, schedule), 8},
        {offsetof(World, roster), 8},
    };
    // Starting from 0 forces step_count to the very front. Padding between two parts makes the
    // next offset differ from end, so gaps have to be listed as reserved fields: the 3 bytes of
    // rules and the 5 reserved after them make up 8.
    std::size_t end = 0;
    for (const Part& p : parts) {
        EXPECT_EQ(p.offset, end);
        end = p.offset + p.size;
    }
    // Catches anything behind the last listed part, including tail padding.
    EXPECT_EQ(end, sizeof(World));
    EXPECT_EQ(sizeof(World), 335920u);
}

TEST(WorldLayout, FighterSubRecordBoundaries)
{
    // These are offsets of last bytes, hence the - 1: a camera ending at 567 means that the next
    // byte of the record is 568.
    EXPECT_EQ(offsetof(FighterSlot, camera) + sizeof(FighterCamera) - 1, 567u);
    EXPECT_EQ(offsetof(FighterSlot, combat) + sizeof(FighterCombat) - 1, 2183u);
    EXPECT_EQ(offsetof(FighterSlot, camo) + sizeof(FighterCamo) - 1, 2219u);
    EXPECT_EQ(offsetof(FighterSlot, pose) + sizeof(FighterPose) - 1, 11187u);
    EXPECT_EQ(offsetof(World, fighters) + 6 * sizeof(FighterSlot), offsetof(World, combat));
}

TEST(WorldLayout, DefaultsAndCopy)
{
    auto world = std::make_unique<World>();
    EXPECT_EQ(world->step_count, 0);
    EXPECT_EQ(world->random, 0);
    // Unlike the neighbouring fields, these start at 1, so clearing a World to zero bytes is not
    // the same as constructing one.
    for (std::uint8_t c : world->player_controls) {
        EXPECT_EQ(c, 1);
    }
    EXPECT_EQ(world->vs.active, 0);
    EXPECT_EQ(world->rules[0] | world->rules[1] | world->rules[2], 0);
    EXPECT_EQ(world->battle_data, nullptr);

    auto data = std::make_shared<BattleData>();
    world->battle_data = data;
    world->fighters[3].position[1] = 12345;
    auto copy = std::make_unique<World>();
    *copy = *world;
    EXPECT_EQ(copy->battle_data, data);
    // The three owners are the local pointer, the world and its copy: assignment shares the battle
    // data but duplicates the fighters, as the write of 7 below shows.
    EXPECT_EQ(data.use_count(), 3);
    EXPECT_EQ(copy->fighters[3].position[1], 12345);
    copy->fighters[3].position[1] = 7;
    EXPECT_EQ(world->fighters[3].position[1], 12345);
}

} // namespace
