/*
 * Builds one crowded world by hand and compares the step trace with the exact text expected from
 * it. The event lines come out at every step, while the one-line summary depends on the interval
 * passed in. Both the string-returning function and the printing one are held to the same two
 * constants, so a change to step_trace_world must be carried into those strings. A nearly empty
 * world covers the least output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/viewer/viewer_traces.h"
#include "world/data/battle_weapon_row.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_event.h"
#include "world/support/world_builder.h"
#include "world/world.h"

namespace {

using fixed::kOne;

constexpr std::int32_t step_trace_units(double v)
{
    // The cast drops any remaining fraction toward zero.
    return std::int32_t(v * kOne);
}

void step_trace_at(std::int32_t (&to)[3], double x, double y, double z)
{
    to[0] = step_trace_units(x);
    to[1] = step_trace_units(y);
    to[2] = step_trace_units(z);
}

// Step 120 of a fight: two muzzle flashes, a hit, a rumble and an unknown event, a
// crate picked up, four shot records, the player on slot 0 and a computer pilot on slot 1.
std::unique_ptr<World> step_trace_world()
{
    // The mounts below store this row's address, so it is static to outlive this function along
    // with the returned world.
    static const BattleWeaponRow kRow{};
    WorldBuilder b;
    b.step(120);

    // The position (1, 2.5, 3) matters later: muzzle offsets are taken from it.
    FighterSlot& player = b.fighter(0, 0, {kOne, 5 * kOne / 2, 3 * kOne});
    player.index = 0;
    FighterCombat& pc = player.combat;
    pc.alive = 1;
    pc.durability = 800;
    pc.max_durability = 1000;
    pc.score = 150;
    pc.controls[0].raise = 3;
    pc.slots[0].row = &kRow;
    // 12.5 rounds, printed as r12.5; the refire timer below becomes rl4.
    pc.slots[0].ammo = 25 * kOne / 2;
    pc.slots[0].refire_timer = 4;
    // A row alone gets a mount listed, with zero ammo and timer: "w2 r0.0 rl0".
    pc.slots[2].row = &kRow;
    pc.slots[3].ammo = kOne; // an empty mount is not listed
    step_trace_at(pc.lock_point, 1.0, 2.5, 3.0);
    player.camo.camo_state = 2;
    player.camo.camo_time_left = 90 * kOne;
    player.camo.camo_recharge = kOne / 2;
    pc.melee_lock = 1;

    // This slot's alive flag is left unset, so the summary calls it dead with durability 0/900.
    FighterSlot& pilot = b.fighter(1, -1, {kOne, 2 * kOne, 2 * kOne});
    pilot.index = 1;
    pilot.heading = 0x40000000u;   // a quarter turn
    pilot.torso_yaw = 0x20000000u; // and an eighth more for the upper body
    pilot.combat.max_durability = 900;
    pilot.combat.controls[1].raise = 10;
    pilot.camo.camo_state = 11; // off

    // The muzzle of slot 1's mount 2 (weapon key 7) at (1.5, 2, 3).
    CombatEvent& flash = b.event(CombatEvent::kMuzzle, 1);
    flash.value = 2;
    // The pilot stands at (1, 2, 2), so the offset is (0.5, 0, 1). Heading and torso add up to 135
    // degrees: x becomes 0.5 * -0.707 - 1 * 0.707 = -1.061 and z becomes 0.5 * 0.707 + 1 * -0.707
    // = -0.354.
    step_trace_at(flash.position, 1.5, 2.0, 3.0);
    // No shot belongs to this flash, so its direction prints as zeros. Its position stays at the
    // origin, which makes the offset the player's position negated.
    CombatEvent& lone = b.event(CombatEvent::kMuzzle, 0);
    lone.value = 1;
    CombatEvent& hit = b.event(CombatEvent::kHit, 0);
    hit.value = 4;
    hit.effect = 25;
    step_trace_at(hit.position, 1.0, 2.5, 3.0);
    b.event(CombatEvent::kRumble, 1).effect = 30;
    // A kind without a name prints as "?" and the line still carries its other fields.
    CombatEvent& odd = b.event(CombatEvent::Kind(13), 5);
    odd.value = -1;

    // This record and the next share owner and origin with the flash. The expected direction is
    // that of the later one, (3000, 0, 4000) / 5000 = (0.6, 0, 0.8), not this one's straight up.
    ShotRecord& earlier = b.shot(10);
    earlier.state = 1;
    earlier.owner = 7;
    step_trace_at(earlier.origin, 1.5, 2.0, 3.0);
    earlier.velocity[1] = 1000;
    ShotRecord& launched = b.shot(20);
    launched = earlier;
    launched.velocity[0] = 3000;
    // Clears the upward speed copied from the earlier record.
    launched.velocity[1] = 0;
    launched.velocity[2] = 4000;
    ShotRecord& free_record = b.shot(30); // not in use, never matched nor counted
    free_record = earlier;
    free_record.state = 0;
    free_record.velocity[0] = -5000;
    // In use, so it brings the count to 3 with records 10 and 20.
    ShotRecord& blast = b.shot(40);
    blast.state = 3;
    blast.owner = 7;

    // The sound event adds no line to the expected text; only the pickup does.
    b.stage_event(kEventSoundStart);
    StageEvent& crate = b.stage_event(kEventPickup);
    crate.a = 2;
    crate.b = 5;
    step_trace_at(crate.position, 4.0, 0.0, -2.25);

    std::unique_ptr<World> world = b.build();
    world->random = 33;
    world->huds[0].locks_on_me[3] = 1;
    HudState& sight = world->huds[1];
    sight.enemy_count = 2;
    sight.enemies[0] = 0;
    // Views are indexed by the enemy's slot, not by its place in the list: the second entry reads
    // views[4].
    sight.enemies[1] = 4;
    sight.views[0].distance = 25 * kOne / 2;
    sight.views[0].on_screen = 1;
    sight.views[4].distance = 40 * kOne;
    sight.views[4].hidden = 1;
    return world;
}

// body: (0.5, 0, 1) from slot 1 turned by three eighths of a turn; dir: (3000, 0, 4000)
// over its integer length 5000.
const char* const kStepTraceEvents =
    "step 120 muzzle slot 1 mount 2 at 1.500 2.000 3.000 body -1.061 0.000 -0.354 dir 0.600 0.000 0.800\n"
    "step 120 muzzle slot 0 mount 1 at 0.000 0.000 0.000 body -1.000 -2.500 -3.000 dir 0.000 0.000 0.000\n"
    "step 120 hit slot 0 value 4 effect 25 at 1.000 2.500 3.000\n"
    "step 120 rumble slot 1 value 0 effect 30 at 0.000 0.000 0.000\n"
    "step 120 ? slot 5 value -1 effect 0 at 0.000 0.000 0.000\n"
    "step 120 get-item slot 2 kind 5 at 4.000 0.000 -2.250\n";

// Lock and sight details come from the huds: slot 0 shows who locks on to it, slot 1 whom it sees.
// Slot 4 is listed as seen although no fighter stands there.
const char* const kStepTraceSummary =
    "step 120 combat: shots 3 rng 33"
    " | slot 0 dur 800/1000 alive score 150 raise 3/0 w0 r12.5 rl4 w2 r0.0 rl0 track 1.00 2.50 3.00"
    " camo 2 left 90 recharge 0.5 melee-locked locked-on 3"
    " | slot 1 dur 0/900 dead score 0 raise 0/10 track 0.00 0.00 0.00 sees 0 at 12.5 sees 4 at 40.0"
    " off-screen occluded\n";

TEST(FightStepTrace, EventsEveryStepSummaryOnMultiples)
{
    const std::unique_ptr<World> world = step_trace_world();
    struct Case {
        std::int32_t every;
        bool summary;
    };
    // Step 120 is a multiple of 60, 1 and 120, but leaves 1 when divided by 7. Zero and negative
    // intervals turn the summary off, even -60, which divides evenly.
    const Case cases[] = {{60, true}, {1, true}, {120, true}, {7, false}, {0, false}, {-60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        EXPECT_EQ(fight_step_trace_text(*world, c.every),
                  std::string(kStepTraceEvents) + (c.summary ? kStepTraceSummary : ""));
    }
}

TEST(FightStepTrace, PrintsOnStandardOutput)
{
    const std::unique_ptr<World> world = step_trace_world();
    testing::internal::CaptureStdout();
    fight_step_trace(*world, 60);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(kStepTraceEvents) + kStepTraceSummary);
}

// A quiet step with nobody present prints only the summary's head.
TEST(FightStepTrace, EmptyStep)
{
    WorldBuilder b;
    b.step(30);
    const std::unique_ptr<World> world = b.build();
    EXPECT_EQ(fight_step_trace_text(*world, 10), "step 30 combat: shots 0 rng 0\n");
    // 30 is no multiple of 7 and there are no events, so not even a newline is left.
    EXPECT_EQ(fight_step_trace_text(*world, 7), "");
}

} // namespace
