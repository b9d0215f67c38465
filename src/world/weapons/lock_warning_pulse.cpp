/*
 * Blinks the lock warning of a seated fighter on even steps and pushes an event at each change.
 * Zero durability switches it off at once.
 */
#include "world/weapons/lock_warning_pulse.h"

#include "world/weapons/combat_events.h"

namespace {

constexpr std::int32_t kOnSteps = 9;

void push_warning(World& world, int slot, std::int32_t value)
{
    const FighterSlot& f = world.fighters[slot];
    const fixed::Vec3 at{f.position[0], f.position[1], f.position[2]};
    world_push_event(world, CombatEvent::kLockWarning, slot, value, at, -1, fixed::Vec3{}, 0, 0);
}

} // namespace

void lock_warning_tick(World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    if ((world.step_count & 1) != 0 || f.seat == -1) {
        return;
    }
    LockWarning& w = world.lock_warnings[slot];
    if (f.combat.durability <= 0) {
        if (w.on != 0) {
            w.on = 0;
            push_warning(world, slot, 0);
        }
        return;
    }
    // Set to 9, the timer passes zero on the tenth even step and the warning goes off. The timer
    // stays negative, so the next even step looks for locks again and can relight it.
    w.timer -= 1;
    if (w.timer >= 0) {
        return;
    }
    if (w.on != 0) {
        w.on = 0;
        push_warning(world, slot, 0);
        return;
    }
    const HudState& hud = world.huds[slot];
    for (std::uint8_t mark : hud.locks_on_me) {
        if (mark != 0) {
            w.on = 1;
            w.timer = kOnSteps;
            push_warning(world, slot, 1);
            return;
        }
    }
}
