/*
 * Turns held action bits into trigger values: 3 on the step a pull starts, 2 while it lasts, 0
 * otherwise. Controls 2 and 3 follow their buttons at once, while 0 and 1 first have to count
 * raise up to 10.
 */
#include "world/weapons/weapon_triggers.h"

namespace {

constexpr std::uint32_t kSlotButtons[4] = {0x40, 0x80, 0x100, 0x200};
constexpr std::int32_t kReleased = 0;
constexpr std::int32_t kHeld = 2;
constexpr std::int32_t kPulled = 3;
constexpr std::int32_t kRaised = 10;

std::int32_t pulled(std::int32_t trigger)
{
    return trigger == kReleased ? kPulled : kHeld;
}

} // namespace

void weapon_triggers_update(FighterSlot& fighter)
{
    for (int k = 2; k < 4; ++k) {
        FighterCombat::Control& c = fighter.combat.controls[k];
        c.trigger = (fighter.buttons & kSlotButtons[k]) != 0 ? pulled(c.trigger) : kReleased;
    }
    for (int k = 0; k < 2; ++k) {
        FighterCombat::Control& c = fighter.combat.controls[k];
        if ((fighter.buttons & kSlotButtons[k]) != 0) {
            c.raise_latch = 1;
        }
        // The latch outlasts the button, so a one-step tap from raise 0 still climbs for ten steps
        // and pulls on the eleventh.
        if (c.raise_latch != 0) {
            if (c.raise == kRaised) {
                c.raise_latch = 0;
                c.trigger = pulled(c.trigger);
            } else {
                c.trigger = kReleased;
                c.raise += 1;
            }
        } else {
            c.raise -= 1;
            c.trigger = kReleased;
        }
        c.raise = c.raise < 0 ? 0 : c.raise > kRaised ? kRaised : c.raise;
    }
}
