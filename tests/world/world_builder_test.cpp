/*
 * Fills a World through the builder's named calls and reads the values back from the raw fields,
 * so that other tests can trust where their setup lands. The calls hand out references into the
 * world under construction, which is why fields may still be set after the call but before
 * build(). build() passes the finished World to the caller and leaves the builder empty for the
 * next one.
 */
#include "world/support/world_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldBuilder, FieldsByNameLandWhereTheReadersLook)
{
    WorldBuilder b;
    b.step(41).phase(2);
    FighterSlot& f = b.fighter(3, 1, {1, 2, 3});
    f.loadout_id = 500;
    b.slot_state(3).battle_state = 7;
    CombatEvent& hit = b.event(CombatEvent::kHit, 3);
    hit.value = 9;
    b.event(CombatEvent::kMuzzle, 1);
    // 1023 is the last of the 1024 shot records, so the far end of the table is reached too.
    b.shot(1023).state = 1;
    b.stage_event(4).a = 12;
    b.stage().shake_ticks = 5;
    b.data().entry_points.resize(2);
    const std::unique_ptr<World> w = b.build();

    ASSERT_TRUE(w->battle_data);
    EXPECT_EQ(w->battle_data->entry_points.size(), 2u);
    EXPECT_EQ(w->step_count, 41);
    EXPECT_EQ(w->battle_phase, 2);
    EXPECT_EQ(w->fighters[3].in_use, 1);
    EXPECT_EQ(w->fighters[3].seat, 1);
    EXPECT_EQ(w->fighters[3].position[2], 3);
    EXPECT_EQ(w->fighters[3].loadout_id, 500);
    EXPECT_EQ(w->fighters[0].in_use, 0);
    EXPECT_EQ(w->fighters[0].seat, kComputerSeat) << "nobody sits in an unplaced slot";
    EXPECT_EQ(w->battle_state.slots[3].battle_state, 7);
    ASSERT_EQ(w->combat.event_count, 2);
    EXPECT_EQ(w->combat.events[0].kind, CombatEvent::kHit);
    // The event was given no step of its own; it carries the 41 set through step().
    EXPECT_EQ(w->combat.events[0].step, 41);
    EXPECT_EQ(w->combat.events[0].slot, 3);
    EXPECT_EQ(w->combat.events[0].value, 9);
    EXPECT_EQ(w->combat.shots[1023].state, 1);
    ASSERT_EQ(w->stage.event_count, 1);
    EXPECT_EQ(w->stage.events[0].kind, 4);
    EXPECT_EQ(w->stage.events[0].a, 12);
    EXPECT_EQ(w->stage.shake_ticks, 5);

    // The builder starts afresh, and a World without a fight has no BattleData.
    const std::unique_ptr<World> empty = b.without_fight().build();
    EXPECT_FALSE(empty->battle_data);
    EXPECT_EQ(empty->fighters[3].in_use, 0);
}

} // namespace
