/*
 * Turns durability loss, knock-outs, weapon breaks and low ammunition into warning bits, which are
 * OR-ed into tick_events and not cleared here. The roster entry behind a slot tells whether a
 * fixed ticket is involved, and that picks between two bits for the same event.
 * durability_warnings needs the damage tallies still filled, and break_warning needs the broken
 * flag of this break already set.
 */
#include "world/weapons/combat_warnings.h"

#include <limits>

#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/game_state/ticket_kind.h"
#include "world/world.h"

namespace {

using fixed::kHalf;
using weapon_behavior::kLaser;
using weapon_behavior::kMelee;
constexpr int kTournaments = StoryProgress::kTournaments;

// Strict comparison: 24 of 100 is below a quarter, 25 of 100 is not.
bool below_quarter(const FighterSlot& f)
{
    return 4 * f.combat.durability < f.combat.max_durability;
}

bool is_fixed_entrant(const World& world, int slot)
{
    const BattleSlotEntry* e = combat_slot_entry(world, slot);
    return e != nullptr && e->ticket.kind == kTicketFixed;
}

} // namespace

const BattleSlotEntry* combat_slot_entry(const World& world, int slot)
{
    // Two neighbouring areas share one group, so areas 6 and 7 both read group 3.
    const std::int32_t group = world.story.area_selected / 2;
    if (group < 0 || group > 3 || slot < 0 || slot >= World::kFighters) {
        return nullptr;
    }
    return &world.rumble[group].roster[slot];
}

void durability_warnings(World& world, FighterSlot& fighter, std::int32_t b)
{
    const std::int64_t d = fighter.combat.durability;
    const std::int64_t m = fighter.combat.max_durability;
    const std::int64_t after = d - b;
    // The quarter is tested first, so one hit through both marks raises only the quarter bit: with
    // m 1000, d 600 and b 400, 1000 < 2400 and 1000 >= 800. Landing exactly on a mark counts as
    // crossing it.
    if (m < 4 * d && m >= 4 * after) {
        bool fixed_attacker = false;
        for (int k = 0; k < World::kFighters; ++k) {
            if (fighter.combat.damage_tally[k] > 0 && is_fixed_entrant(world, k)) {
                fixed_attacker = true;
            }
        }
        fighter.tick_events |= fixed_attacker ? 0x8ull : 0x4000ull;
    } else if (m < 2 * d && m >= 2 * after) {
        fighter.tick_events |= 0x1000000ull;
    }
}

void knockout_credit(World& world, FighterSlot& fighter, FighterSlot& attacker)
{
    fighter.tick_events |= is_fixed_entrant(world, attacker.index) ? 0x4ull : 0x20ull;
    // Seat -1 gets no attacker bit; the victim's bit is already set by then.
    if (attacker.seat == -1) {
        return;
    }
    const BattleSlotEntry* e = combat_slot_entry(world, fighter.index);
    if (e != nullptr && e->ticket.kind == kTicketFixed) {
        const std::int32_t t = e->ticket.tournament;
        // The tournament's won flag is the fixed ticket's status; -1 outside the table.
        const int status = t >= 0 && t < kTournaments ? world.story.won_tournaments[t] : -1;
        if (status == 0) {
            attacker.tick_events |= 0x2ull;
            return;
        }
    }
    // Status -1 or a won tournament falls through to here, where the attacker's own durability
    // decides.
    attacker.tick_events |= below_quarter(attacker) ? 0x100ull : 0x200000ull;
}

void break_warning(FighterSlot& fighter, bool back)
{
    if (below_quarter(fighter)) {
        fighter.tick_events |= 0x1000ull;
    } else if (!back) {
        const bool both = fighter.combat.broken[0] != 0 && fighter.combat.broken[1] != 0;
        fighter.tick_events |= both ? 0x40ull : 0x8000ull;
    }
}

// Averages ammo over resource across the first four slots in 16.16. An ammo of 5.0 with resource
// 10 gives 32768, one half.
void ammo_level_update(FighterSlot& fighter)
{
    std::uint32_t sum = 0;
    std::int64_t counted = 0;
    for (int k = 0; k < 4; ++k) {
        const WeaponSlot& s = fighter.combat.slots[k];
        if (s.present == 0 || s.ready == 0 || s.row == nullptr || s.row->behavior == kLaser ||
            s.row->behavior == kMelee || s.resource < 1) {
            continue;
        }
        const std::int32_t divisor = fixed::wrap_shl16(s.resource);
        std::int32_t fraction;
        // The shift can wrap to zero, as for resource 65536, so the fraction saturates by sign
        // instead of dividing.
        if (divisor == 0) {
            fraction = s.ammo < 0 ? std::numeric_limits<std::int32_t>::min()
                                  : std::numeric_limits<std::int32_t>::max();
        } else {
            fraction = fixed::div_round(static_cast<std::int64_t>(s.ammo) << 16, divisor);
        }
        sum += static_cast<std::uint32_t>(fraction);
        ++counted;
    }
    if (counted == 0) {
        fighter.combat.ammo_level = fixed::kOne;
        return;
    }
    const std::int32_t level = fixed::div_round(static_cast<std::int32_t>(sum), counted);
    // Needs the old level above half, so the bit is raised on the way down and not again while the
    // level stays low.
    if (fighter.combat.ammo_level > kHalf && level <= kHalf) {
        fighter.tick_events |= below_quarter(fighter) ? 0x2000ull : 0x100000ull;
    }
    fighter.combat.ammo_level = level;
}
