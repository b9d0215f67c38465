#pragma once

// Small reads over the World for one fighter, so that the pilots, the HUD and the
// scene never spell out record layouts.

#include <cstdint>

#include "world/fighter/threat_view.h"
#include "world/fixed/fixed_point.h"

struct World;
struct FighterSlot;
struct BattleSlotEntry;

inline constexpr std::int32_t kCrateReachForPilot = 25 * fixed::kOne;

std::int32_t fighter_durability(const World& world, int slot);
std::int32_t fighter_max_durability(const World& world, int slot);
std::int32_t fighter_is_active(const World& world, int slot);
fixed::Vec3 fighter_target_point(const FighterSlot& fighter);
// Hit by fighter j on this step or one of the two before.
bool fighter_hit_recently(const World& world, int slot, int j);
std::int32_t fighter_weapon_ammo(const World& world, int slot, int weapon);
// (low, high) of the weapon's reach; the fight's reach override replaces high.
void fighter_weapon_range(const World& world, int slot, int weapon, std::int32_t& low, std::int32_t& high);
std::uint8_t fighter_fire_mark(const World& world, int slot, int weapon);
void fighter_clear_fire_marks(World& world, int slot);
std::int32_t fighter_camo_state(const World& world, int slot);
std::int32_t fighter_camo_time(const World& world, int slot);
bool fighter_camo_active(const World& world, int slot);
// The energy state (0 full, 1..8 lamp timing, 9 and 10 recharging, 11 empty) and whether it
// is 1..4; 0 and false for a slot outside the fight.
std::int32_t fighter_state(const World& world, int slot);
bool fighter_in_action(const World& world, int slot);
void fighter_lock_pair(const World& world, int slot, std::uint32_t& a, std::uint32_t& b);
bool fighter_threat_view(const World& world, int slot, ThreatView& view);
void shot_mark_seen(World& world, int shot, int slot);

// The class 0..8 of the tournament entered for the current group, -1 none.
std::int32_t current_tournament_class(const World& world);
// Class of a tournament id (-1 for a negative id).
std::int32_t tournament_class_of_id(std::int32_t id);

// Nearest crate in state 1 or 2 not yet taken by the slot and nearer than reach; -1 none.
std::int32_t nearest_crate(const World& world, std::int32_t x, std::int32_t y, std::int32_t z, int slot,
                           std::int32_t reach);
fixed::Vec3 crate_position(const World& world, int crate);
std::int32_t crate_state(const World& world, int crate);
std::int32_t crate_kind(const World& world, int crate);

// The slot's entry in the current rumble group and its byte offset there; null when the
// group is out of range.
BattleSlotEntry* battle_slot_entry(World& world, int slot, std::int32_t* offset = nullptr);
const BattleSlotEntry* battle_slot_entry_view(const World& world, int slot);
// -1 no opponent on the ticket, 2 for the special opponents, else the ticket's kind.
std::int32_t battle_slot_rank(const World& world, int slot);
// The opponent id on the slot's ticket; -1 none.
std::int32_t battle_slot_opponent(const World& world, int slot);
// The special opponents with their own manoeuvres.
bool is_special_opponent(std::int32_t opponent);
