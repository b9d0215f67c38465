#pragma once

#include <cstdint>
#include <cstring>

#include "world/data/battle_schedule.h"
#include "world/fighter/fighter_queries.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/battle_slot_entry.h"
#include "world/game_state/garages.h"
#include "world/world.h"

// The World fields the bark choice reads, by the places the bark code knows them at.
namespace hud {

inline constexpr std::uint8_t kBarkRankerDefeat = 3; // battle event kind
inline constexpr std::int32_t kBarkFightProgress = 6;
inline constexpr std::int32_t kBarkFixedOpponent = 2; // slot entry kind

inline std::uint64_t bark_triggers(const FighterSlot& f)
{
    return f.tick_events;
}

// The fight's progress: bark choice runs only in the fight itself.
inline std::int32_t bark_fight_progress(const World& world)
{
    return world.battle_state.front_end_state;
}

inline bool bark_slot_out(const World& world, int slot)
{
    return world.battle_state.slots[slot].removed == 1;
}

// The fighter's build record: its chip picks a human speaker's profile and family.
inline std::int32_t bark_build_chip(const World& world, int slot)
{
    return battle_slot_build(world, slot).chip;
}

// The fight's tournament, through its entry slot.
inline std::int32_t bark_tournament(const World& world)
{
    if (world.schedule == nullptr)
        return -1;
    return tournament_id_at(*world.schedule, world.story.lineup[world.battle_state.rumble_group & 3]);
}

// Whether a human speaker's machine line is its chip's name, not the garage's machine name.
inline bool bark_use_chip_names(const World& world)
{
    return world.battle_state.use_chip_names != 0;
}

// Code k of the pilot's name (k within 0..9), negative past its end.
inline std::int16_t bark_pilot_name_code(const World& world, std::size_t k)
{
    return world.profile.pilot_name[k];
}

// The selected garage, -1 none.
inline std::int32_t bark_current_garage(const World& world)
{
    return world.garages.selected;
}

// Code k of the name of garage g's machine (g within 0..9, k within 0..8).
inline std::int16_t bark_garage_name_code(const World& world, std::int32_t g, std::size_t k)
{
    return world.garages.builds[std::size_t(g)].name[k];
}

} // namespace hud
