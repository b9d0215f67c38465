#pragma once

#include <cstdint>

struct World;

// What the route and the update step read of the World, gathered in one place so that the
// binding to the World's own field names lives here alone.
struct RouteSlotFacts {
    bool in_use = false;
    std::int32_t seat = -1;
    std::int32_t opponent = -1; // of the slot's entry in the current entry group
    std::int32_t role = 0;
    std::int32_t queue = 0;
    std::int32_t scene_id = 0; // of the slot's per-slot battle record
    std::int32_t scene_number = 0;
    bool parked = false;
    std::int32_t position[3] = {}; // 16.16 fixed point
    std::uint32_t heading = 0;     // 2^32 to the full turn
    std::uint32_t aim = 0;
    std::uint32_t pitch = 0;
    std::int32_t motion = 0;
    std::int32_t durability = 0;
    std::int16_t immune = 0; // whole part of the immunity timer
    std::int32_t kills = 0;
};

inline constexpr int kRouteFighterSlots = 6;

// Fighter slot 0..5 of the World; a slot outside the range reads as an empty one.
RouteSlotFacts route_slot_facts(const World& world, int slot);
// The first fighter in use whose seat is 0; -1 when there is none.
int route_player_one(const World& world);
bool route_battle_running(const World& world);
bool route_fixed_opponent_down(const World& world);
// The story's infinite-money cheat flag.
bool story_infinite_money(const World& world);
