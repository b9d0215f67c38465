/*
 * Reads combat, camouflage, threat, crate, tournament and roster records out of World and hands
 * back plain values; the few functions that write touch only the fire latches and a shot's seen
 * mask. Some functions check the slot and answer with a neutral value, while the direct combat and
 * camouflage reads index world.fighters at once, so their caller must pass a slot in range. Roster
 * and tournament lookups first turn the story's selected area into a group, and opponent and rank
 * both go through battle_slot_entry_view, whose null becomes -1.
 */
#include "world/fighter/fighter_queries.h"

#include "world/data/battle_schedule.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/weapons/weapon_slot.h"
#include "world/world.h"

namespace {

constexpr int kCrates = 3;
constexpr int kGroups = 4;
constexpr std::int32_t kEntryBytes = 176;
constexpr std::uint8_t kTournamentClasses[25] = {6, 2, 3, 4, 5, 8, 8, 8, 8, 8, 8, 8, 8,
                                                 8, 8, 8, 8, 8, 8, 8, 8, 8, 1, 0, 7};
constexpr std::int32_t kClassAbove = 8;
constexpr std::int32_t kTournamentRecords = 56;

bool valid_weapon(int w)
{
    return w >= 0 && w < kWeaponSlots;
}

// The rumble group of the current fight: the entry slot the story has selected.
std::int32_t rumble_group(const World& world)
{
    // Two neighbouring areas share one group: areas 4 and 5 both give group 2. The result isn't
    // bounded here, so callers check it before indexing.
    return world.story.area_selected / 2;
}

// For a shot index out of range only the id is written; the other fields keep what the caller put
// there, which is why fighter_threat_view resets the view first.
void fill_summary(const World& world, std::int32_t shot, bool previous, ThreatView::Summary& out)
{
    out.shot = shot;
    if (shot < 0 || shot >= CombatBlock::kShots) {
        return;
    }
    const ShotRecord& s = world.combat.shots[shot];
    for (int k = 0; k < 3; ++k) {
        out.position[k] = s.position[k];
        // With previous set, motion carries the shot's previous values instead of its velocity, so
        // a reader must know which list the summary came from.
        out.motion[k] = previous ? s.previous[k] : s.velocity[k];
    }
    out.seen_mask = s.seen_mask;
    // Owner numbers run five to a fighter, so owner 12 belongs to fighter 2. A negative owner is
    // tested first because -3 / 5 would truncate to fighter 0.
    out.fighter = s.owner < 0 ? -1 : s.owner / 5;
}

template <int N>
void copy_list(const World& world, const std::int32_t (&shots)[N], std::int32_t count, bool previous,
               ThreatView::Summary (&out)[N], std::int32_t& out_count)
{
    out_count = count;
    for (int i = 0; i < N && i < count; ++i) {
        fill_summary(world, shots[i], previous, out[i]);
    }
}

} // namespace

std::int32_t fighter_durability(const World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    // A slot not in use reads as 0 whatever its combat record still holds; fighter_max_durability
    // makes no such test.
    return f.in_use != 0 ? f.combat.durability : 0;
}

std::int32_t fighter_max_durability(const World& world, int slot)
{
    return world.fighters[slot].combat.max_durability;
}

std::int32_t fighter_is_active(const World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    return f.in_use != 0 ? f.combat.alive : 0;
}

fixed::Vec3 fighter_target_point(const FighterSlot& fighter)
{
    return {fighter.combat.lock_point[0], fighter.combat.lock_point[1], fighter.combat.lock_point[2]};
}

bool fighter_hit_recently(const World& world, int slot, int j)
{
    if (!fighter_slot_valid(j)) {
        return false;
    }
    // At step 100, hits stamped 98, 99 and 100 count and 97 does not. Only the attacker index j is
    // checked, so slot must already be in range.
    return world.fighters[slot].combat.last_hit_step_by_attacker[j] >= world.step_count - 2;
}

std::int32_t fighter_weapon_ammo(const World& world, int slot, int weapon)
{
    const WeaponSlot& w = world.fighters[slot].combat.slots[weapon];
    return w.present != 0 ? w.ammo : 0;
}

void fighter_weapon_range(const World& world, int slot, int weapon, std::int32_t& low, std::int32_t& high)
{
    const WeaponSlot& w = world.fighters[slot].combat.slots[weapon];
    low = 0;
    high = 0;
    // An absent weapon leaves both ends at 0, even while ai_reach is set, because this return
    // comes before the override.
    if (w.present == 0) {
        return;
    }
    low = w.reach_near;
    high = world.ai_reach > 0 ? world.ai_reach : w.reach;
}

std::uint8_t fighter_fire_mark(const World& world, int slot, int weapon)
{
    return valid_weapon(weapon) ? world.fighters[slot].combat.controls[weapon].raise_latch : 0;
}

// Drops the latch on every control of the fighter, so fighter_fire_mark reads 0 for all weapons
// until a latch is raised again.
void fighter_clear_fire_marks(World& world, int slot)
{
    for (FighterCombat::Control& c : world.fighters[slot].combat.controls) {
        c.raise_latch = 0;
    }
}

std::int32_t fighter_camo_state(const World& world, int slot)
{
    return world.fighters[slot].camo.camo_state;
}

std::int32_t fighter_camo_time(const World& world, int slot)
{
    // Converts the fixed-point amount to whole units; the division drops the fraction, so two and
    // a half units read as 2.
    return world.fighters[slot].camo.camo_capacity / fixed::kOne;
}

bool fighter_camo_active(const World& world, int slot)
{
    const std::int32_t s = world.fighters[slot].camo.camo_state;
    return s >= 1 && s <= 4;
}

std::int32_t fighter_state(const World& world, int slot)
{
    // Same field as fighter_camo_state, but a slot out of range gives 0 instead of being indexed.
    return fighter_slot_valid(slot) ? world.fighters[slot].camo.camo_state : 0;
}

bool fighter_in_action(const World& world, int slot)
{
    return fighter_slot_valid(slot) && fighter_camo_active(world, slot);
}

void fighter_lock_pair(const World& world, int slot, std::uint32_t& a, std::uint32_t& b)
{
    const FighterCombat& c = world.fighters[slot].combat;
    a = static_cast<std::uint32_t>(c.lock_box_a.half_width);
    b = static_cast<std::uint32_t>(c.lock_box_a.half_height);
}

bool fighter_threat_view(const World& world, int slot, ThreatView& view)
{
    view = ThreatView{};
    const ThreatRecord& t = world.combat.threats[slot];
    copy_list(world, t.locked_at_me, t.locked_at_me_count, false, view.locked_at_me, view.locked_at_me_count);
    copy_list(world, t.incoming, t.incoming_count, false, view.incoming, view.incoming_count);
    // Melee is the one list that asks for previous values as motion; the other three pass
    // velocity.
    copy_list(world, t.melee, t.melee_count, true, view.melee, view.melee_count);
    copy_list(world, t.lasers, t.laser_count, false, view.lasers, view.laser_count);
    return true;
}

void shot_mark_seen(World& world, int shot, int slot)
{
    if (shot < 0 || shot >= CombatBlock::kShots || !fighter_slot_valid(slot)) {
        return;
    }
    // Sets one bit for each fighter and keeps those already set: slot 3 adds 8, turning a mask of
    // 1 into 9. Marking twice changes nothing.
    world.combat.shots[shot].seen_mask =
        static_cast<std::uint16_t>(world.combat.shots[shot].seen_mask | (1u << slot));
}

std::int32_t tournament_class_of_id(std::int32_t id)
{
    if (id < 0) {
        return -1;
    }
    // sizeof equals the entry count only because the entries are single bytes; wider entries would
    // let ids past the end through. Id 22 gives class 1, id 24 gives 7, and 25 or more gives 8.
    if (id >= static_cast<std::int32_t>(sizeof kTournamentClasses)) {
        return kClassAbove;
    }
    return kTournamentClasses[id];
}

std::int32_t current_tournament_class(const World& world)
{
    const std::int32_t g = rumble_group(world);
    if (world.schedule == nullptr || g > 3 || g < 0) {
        return -1;
    }
    // Only the tournament's rule row number is read here.
    const std::int32_t tournament = world.story.lineup[g];
    const BattleSchedule& schedule = *world.schedule;
    // The id stays -1 when the lineup names no row within both the fixed limit and the loaded
    // table, and tournament_class_of_id passes that on as -1.
    std::int32_t id = -1;
    if (tournament >= 0 && tournament < kTournamentRecords &&
        static_cast<std::size_t>(tournament) < schedule.tournaments.size()) {
        id = schedule.tournaments[static_cast<std::size_t>(tournament)].rule;
    }
    return tournament_class_of_id(id);
}

std::int32_t nearest_crate(const World& world, std::int32_t x, std::int32_t y, std::int32_t z, int slot,
                           std::int32_t reach)
{
    std::int32_t best = -1;
    std::int64_t best_d = 0;
    for (int i = 0; i < kCrates; ++i) {
        const SupplyCrate& c = world.stage.crates[i];
        // The slot test must stay ahead of taken[slot], which it keeps from being indexed out of
        // range; with a bad slot all crates are skipped and the result is -1.
        if ((c.state != 1 && c.state != 2) || !fighter_slot_valid(slot) || c.taken[slot] != 0) {
            continue;
        }
        // Widening before subtracting matters twice: the difference of two far-apart coordinates
        // may not fit 32 bits, and a square outgrows them once an offset passes 46340.
        const std::int64_t dx = std::int64_t{c.position[0]} - x;
        const std::int64_t dy = std::int64_t{c.position[1]} - y;
        const std::int64_t dz = std::int64_t{c.position[2]} - z;
        const std::int64_t d = dx * dx + dy * dy + dz * dz;
        // The strict comparison keeps the lower index when two crates are equally far.
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    // Testing reach once is enough, since if the nearest crate is too far the others are too. A
    // crate at exactly reach is refused, and a reach of 0 or less finds none.
    if (best < 0 || reach <= 0 || best_d >= std::int64_t{reach} * reach) {
        return -1;
    }
    return best;
}

fixed::Vec3 crate_position(const World& world, int crate)
{
    const SupplyCrate& c = world.stage.crates[crate];
    return {c.position[0], c.position[1], c.position[2]};
}

std::int32_t crate_state(const World& world, int crate)
{
    return world.stage.crates[crate].state;
}

std::int32_t crate_kind(const World& world, int crate)
{
    return world.stage.crates[crate].kind;
}

BattleSlotEntry* battle_slot_entry(World& world, int slot, std::int32_t* offset)
{
    const std::int32_t g = rumble_group(world);
    if (g < 0 || g >= kGroups || !fighter_slot_valid(slot)) {
        return nullptr;
    }
    // The offset is written only on success, so a caller that gets null must not read it. Slot 2
    // gives 352.
    if (offset != nullptr) {
        *offset = kEntryBytes * slot;
    }
    return &world.rumble[g].roster[slot];
}

const BattleSlotEntry* battle_slot_entry_view(const World& world, int slot)
{
    const std::int32_t g = rumble_group(world);
    if (g < 0 || g >= kGroups || !fighter_slot_valid(slot)) {
        return nullptr;
    }
    return &world.rumble[g].roster[slot];
}

bool is_special_opponent(std::int32_t opponent)
{
    return opponent == 0 || opponent == 1 || opponent == 10 || opponent == 19;
}

std::int32_t battle_slot_opponent(const World& world, int slot)
{
    const BattleSlotEntry* e = battle_slot_entry_view(world, slot);
    return e != nullptr ? e->ticket.opponent : -1;
}

std::int32_t battle_slot_rank(const World& world, int slot)
{
    const BattleSlotEntry* e = battle_slot_entry_view(world, slot);
    if (e == nullptr || e->ticket.opponent < 0) {
        return -1;
    }
    // Tested before the ticket's kind, so opponent 10 ranks 2 whatever kind its ticket carries.
    if (is_special_opponent(e->ticket.opponent)) {
        return 2;
    }
    return e->ticket.kind;
}
