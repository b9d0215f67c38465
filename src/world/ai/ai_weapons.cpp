/*
 * Keeps the pilot's weapon entries and decides which fire buttons to press. ai_init_weapons fills
 * ai.weapons from the fighter's build, and ai_init_permits sets which behaviours may fire freely
 * and how long a laser is held. During the fight ai_fire_check marks entries as in range, and
 * ai_press_fire uses up those marks, applies cooldowns, rolls and lock rules, and turns ai.fire
 * into button presses. ai.weapons is packed while ai.fire is indexed by weapon slot, so access to
 * ai.fire through an entry goes through fire_slot.
 */
#include "world/ai/ai_weapons.h"

#include "world/ai/ai_helpers.h"
#include "world/data/battle_data.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/fighter_queries.h"
#include "world/weapons/weapon_slot.h"

namespace {

using weapon_behavior::kLaser;
using weapon_behavior::kMelee;
constexpr std::uint32_t kFireButtons[kWeaponSlots] = {0x40, 0x80, 0x100, 0x200};
// The free_bit values of behaviours 0 and 2 together.
constexpr std::uint32_t kFreeBothKinds = 0xc;

// The fire-freely bit of a weapon behaviour; 0 for behaviours without one.
std::uint32_t free_bit(std::int32_t behavior)
{
    switch (behavior) {
    case 5:
        return 0x1;
    case 1:
        return 0x2;
    case 0:
        return 0x4;
    case 2:
        return 0x8;
    default:
        return 0;
    }
}

// A slot number outside the table falls back to 0, which keeps the indexing of ai.fire and the
// ammo counts in bounds.
std::int32_t fire_slot(const AiState::WeaponEntry& e)
{
    return e.slot >= 0 && e.slot < kWeaponSlots ? e.slot : 0;
}

// Number of requests above which no more weapons are marked in range.
std::uint32_t firing_allowance(std::int32_t level)
{
    // Level 0 gives 16384 / 10000 = 1 and level 72 gives 40000 / 10000 = 4.
    const std::int64_t l = std::int64_t{level} + 128;
    return static_cast<std::uint32_t>(l * l / 10000);
}

} // namespace

// ai.refire_delay and ai.first_delay must be set before this call, because the starting cooldown
// and burst are derived from them.
void ai_init_weapons(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    for (AiState::WeaponEntry& e : ai.weapons) {
        e = AiState::WeaponEntry{};
    }
    // Stands in when there are no builds, so that no entry is created. It is declared at function
    // level because build may point to it until the loop below ends.
    FighterBuildRecord none{};
    for (std::int32_t& w : none.weapons) {
        w = -1;
    }
    const FighterBuildRecord* build = &c.world.battle_state.slots[c.slot].build;
    const std::int32_t loadout = c.fighter.loadout_id;
    if (loadout >= 0) {
        const std::vector<FighterBuildRecord>& builds = c.world.battle_data->core.builds;
        if (builds.empty()) {
            build = &none;
        } else {
            // A loadout number past the end of the list uses the first build.
            build =
                &builds[static_cast<std::size_t>(loadout) < builds.size() ? static_cast<std::size_t>(loadout)
                                                                          : 0];
        }
    }
    // Entries are packed in slot order: weapons in slots 0 and 3 become entries 0 and 1, and
    // e.slot remembers where they came from.
    int next = 0;
    for (int j = 0; j < kWeaponSlots; ++j) {
        const std::int32_t part = build->weapons[j];
        if (part == -1) {
            continue;
        }
        // Slots 0 and 1 look up the arm table, 2 and 3 the back table. A part outside the table
        // uses its first row, and an empty table leaves the row at its defaults.
        const std::vector<WeaponBehaviourRow>& rows =
            j < 2 ? c.tables.arm_weapon_rows : c.tables.back_weapon_rows;
        WeaponBehaviourRow row;
        if (!rows.empty()) {
            row = rows[part >= 0 && static_cast<std::size_t>(part) < rows.size()
                           ? static_cast<std::size_t>(part)
                           : 0];
        }
        AiState::WeaponEntry& e = ai.weapons[next++];
        e.present = 1;
        e.slot = j;
        e.in_range = 0;
        e.cooldown = static_cast<std::int16_t>(ai_stretch(c, ai.refire_delay, 2));
        e.burst = static_cast<std::int16_t>(ai_stretch(c, ai.first_delay, 2));
        e.fire_roll = 0;
        e.behavior = row.behavior;
        e.lock_rule = row.lock_rule;
    }
}

// Bits are only added to fire_freely, so what was set before the call stays. laser_time becomes
// the number of ai_press_fire calls a laser is held.
void ai_init_permits(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (c.world.battle_phase == 1) {
        ai.fire_freely |= kFreeBothKinds;
    }
    const std::int32_t opponent = battle_slot_opponent(c.world, c.slot);
    if (opponent == 1) {
        ai.fire_freely |= kFreeBothKinds;
        ai.always_threatened = 1;
        ai.laser_time = 150;
        ai.sidestep_chance = 50;
    } else if (opponent == 0 || opponent == 10 || opponent == 19) {
        ai.laser_time = 150;
        ai.sidestep_chance = 10;
    } else if (battle_slot_rank(c.world, c.slot) > 1) {
        ai.fire_freely |= kFreeBothKinds;
        ai.laser_time = 15;
    }
}

void ai_roll_fire_flags(const AiPilotContext& c)
{
    // Level 0 rolls 128 in 255; the clamp keeps extreme levels within the scale.
    std::int32_t p = ai_level(c) + 128;
    p = p < 0 ? 0 : (p > 255 ? 255 : p);
    for (AiState::WeaponEntry& e : c.ai.weapons) {
        if (e.present != 0) {
            e.fire_roll = ai_chance(c, static_cast<std::int16_t>(p), 255) ? 1 : 0;
        }
    }
}

void ai_clear_fire_flags(const AiPilotContext& c)
{
    for (AiState::WeaponEntry& e : c.ai.weapons) {
        if (e.present != 0) {
            e.fire_roll = 0;
        }
    }
}

void ai_clear_fire_requests(const AiPilotContext& c)
{
    for (const AiState::WeaponEntry& e : c.ai.weapons) {
        if (e.present != 0) {
            c.ai.fire[fire_slot(e)] = 0;
        }
    }
}

bool ai_has_melee(const AiPilotContext& c)
{
    for (const AiState::WeaponEntry& e : c.ai.weapons) {
        if (e.present != 0 && e.behavior == kMelee) {
            return true;
        }
    }
    return false;
}

void ai_refresh_ammo(const AiPilotContext& c)
{
    // Slots 2 and 3 are checked crosswise, as the pilot always has.
    const std::int32_t ammo[kWeaponSlots] = {
        fighter_weapon_ammo(c.world, c.slot, 0), fighter_weapon_ammo(c.world, c.slot, 1),
        fighter_weapon_ammo(c.world, c.slot, 3), fighter_weapon_ammo(c.world, c.slot, 2)};
    for (const AiState::WeaponEntry& e : c.ai.weapons) {
        if (e.present != 0 && ammo[fire_slot(e)] <= 0) {
            c.ai.fire[fire_slot(e)] = 0;
        }
    }
    // The crosswise order does not affect the total, and 64 bits keep four large counts from
    // overflowing.
    const std::int64_t sum = std::int64_t{ammo[0]} + ammo[1] + ammo[2] + ammo[3];
    c.ai.out_of_ammo = sum <= 0 ? 1 : 0;
}

void ai_fire_check(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    // firing_count is what the last ai_press_fire left. At level 0 the allowance is 1, so with two
    // weapons firing no new marks are made.
    if (firing_allowance(ai_level(c)) < static_cast<std::uint32_t>(ai.firing_count)) {
        return;
    }
    for (AiState::WeaponEntry& e : ai.weapons) {
        if (e.present == 0) {
            continue;
        }
        std::int32_t low = 0;
        std::int32_t high = 0;
        fighter_weapon_range(c.world, c.slot, fire_slot(e), low, high);
        // The low end is inclusive and the high end exclusive, so the initial 0 and 0 match
        // nothing. The mark is only set here; ai_press_fire removes it when the weapon fires.
        if (low <= ai.target_distance && ai.target_distance < high) {
            e.in_range = 1;
        }
    }
}

void ai_press_fire(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    const std::int32_t level = ai_level(c);
    if (ai.laser_timer > 0) {
        ai.laser_timer = static_cast<std::int16_t>(ai.laser_timer - 1);
    }
    // Indexed by entry, not by slot. An entry still unhandled after the first loop has its fire
    // request dropped in the second.
    bool handled[kWeaponSlots] = {false, false, false, false};
    const HudState::View* v = ai_view(c, ai.view_target);
    // With a target, levels above 0 also need it on screen; without a target only levels of 0 and
    // below may fire.
    const bool may_fire =
        v != nullptr && v->hidden == 0 && (ai_has_target(c) ? (level <= 0 || v->on_screen != 0) : level <= 0);
    if (may_fire) {
        for (int i = 0; i < kWeaponSlots; ++i) {
            AiState::WeaponEntry& e = ai.weapons[i];
            if (e.present == 0) {
                continue;
            }
            const std::int32_t slot = fire_slot(e);
            const bool free = (ai.fire_freely & free_bit(e.behavior)) != 0;
            // Set before the cooldown check, so an entry that is waiting keeps its previous
            // request and its button stays pressed.
            handled[i] = true;
            bool certain = false;
            // A free weapon counts its cooldown down but does not wait for it.
            if (free) {
                if (e.cooldown > 0) {
                    e.cooldown = static_cast<std::int16_t>(e.cooldown - 1);
                }
                certain = true;
            } else if (e.cooldown > 0) {
                const std::int16_t was = e.cooldown;
                e.cooldown = static_cast<std::int16_t>(e.cooldown - 1);
                // The call that brings the cooldown to 0 goes on to the fire decision at once.
                if (was != 1) {
                    continue;
                }
            }
            if (e.in_range != 0) {
                const std::int16_t was = e.burst;
                e.burst = static_cast<std::int16_t>(e.burst - 1);
                // The starting delay runs only while the weapon is in range: a burst of 2 holds
                // back three passes. It then stays below zero and no longer delays later shots.
                if (was >= 0) {
                    continue;
                }
                const std::int32_t g = ai.fire_chance * (ai.state == 5 ? 2 : 4);
                if (e.behavior == kLaser) {
                    // Started before the roll, so with a positive laser_time the second loop fires
                    // the laser even when the roll or the lock rule refuses. A time of 150 covers
                    // 150 calls, this one included.
                    ai.laser_timer = ai.laser_time;
                }
                // A fire_chance of 100 gives 100 in 256, or 150 with aim_level 3; state 5 halves
                // these to 50 and 75.
                const std::int32_t p = certain ? 256 : (ai.aim_level == 3 ? g * 3 / 2 : g) / 4;
                if (ai_chance(c, static_cast<std::int16_t>(p), 256)) {
                    bool allowed = true;
                    // Rule 1 holds back only melee, until the single lock is done. Rules 2 and 3
                    // need a lock on the current target if there is one. Other rules do not
                    // restrict firing.
                    if (e.lock_rule == 1) {
                        allowed = e.behavior != kMelee || c.hud.single_lock_done != 0;
                    } else if (e.lock_rule == 2 || e.lock_rule == 3) {
                        allowed = !ai_has_target(c) ||
                                  (ai.target < World::kFighters && c.hud.locks_by_me[ai.target] != 0);
                    }
                    // A refused shot keeps its mark and gets no new cooldown, so it is tried again
                    // on the next call.
                    if (allowed) {
                        ai.fire[slot] = 1;
                        e.in_range = 0;
                        e.cooldown = static_cast<std::int16_t>(ai_stretch(c, ai.refire_delay, 2));
                    }
                    continue;
                }
                ai.fire[slot] = 0;
            } else {
                ai.fire[slot] = 0;
            }
            // Reached after a lost roll or when out of range, so the weapon waits a full delay
            // before its next decision.
            e.cooldown = static_cast<std::int16_t>(ai_stretch(c, ai.refire_delay, 2));
        }
    }
    for (int i = 0; i < kWeaponSlots; ++i) {
        AiState::WeaponEntry& e = ai.weapons[i];
        if (e.present == 0) {
            continue;
        }
        // This must come after the first loop to override its result, and it holds the laser even
        // while may_fire is false.
        if (e.behavior == kLaser && ai.laser_timer > 0) {
            handled[i] = true;
            ai.fire[fire_slot(e)] = 1;
            e.in_range = 0;
            e.cooldown = static_cast<std::int16_t>(ai_stretch(c, ai.refire_delay, 2));
        } else if (!handled[i]) {
            ai.fire[fire_slot(e)] = 0;
        }
    }
    std::int32_t count = 0;
    for (const AiState::WeaponEntry& e : ai.weapons) {
        if (e.present != 0 && ai.fire[fire_slot(e)] != 0) {
            ++count;
        }
    }
    // Read by ai_fire_check to limit how many weapons are marked.
    ai.firing_count = count;
    for (int s = 0; s < kWeaponSlots; ++s) {
        if (ai.fire[s] != 0) {
            ai_press(c, kFireButtons[s]);
        }
    }
}
