#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/fighter/player_buttons.h"
#include "world/game_state/music_state.h"

// The pilot profile: name, records, music player, camera view and the story's button
// configuration.
struct PilotProfile {
    static constexpr int kNameCodes = 10;
    static constexpr std::int32_t kKnockoutMax = 999999;
    static constexpr std::int32_t kFightCountMax = 999999;
    static constexpr std::int32_t kBrokenWeaponsMax = 9999;
    // 999 hours 59 minutes at 60 steps a second.
    static constexpr std::int32_t kFightLengthMax = 215996400;
    static constexpr std::int32_t kShortestFightDefault = kFightLengthMax;

    std::array<std::int16_t, kNameCodes> pilot_name; // text codes, -1 no character
    std::int32_t total_earned;
    std::int32_t best_payout;
    std::int32_t battles;
    std::int32_t wins;
    std::int32_t kills;            // every knockout
    std::int32_t drones_shot_down; // knockouts of the counted body class
    std::int32_t play_time;
    std::int32_t longest_battle;
    std::int32_t shortest_battle;
    std::int32_t saves;
    std::int32_t enemy_weapons_destroyed;
    std::int32_t weapons_destroyed;
    std::int32_t play_clock;
    MusicState music;
    std::int32_t camera_view; // the fighter camera mode a fight starts in
    PlayerButtons buttons;

    friend bool operator==(const PilotProfile&, const PilotProfile&) = default;
};
static_assert(sizeof(PilotProfile) == 676);
static_assert(offsetof(PilotProfile, total_earned) == 20);
static_assert(offsetof(PilotProfile, kills) == 36);
static_assert(offsetof(PilotProfile, play_time) == 44);
static_assert(offsetof(PilotProfile, longest_battle) == 48);
static_assert(offsetof(PilotProfile, shortest_battle) == 52);
static_assert(offsetof(PilotProfile, saves) == 56);
static_assert(offsetof(PilotProfile, weapons_destroyed) == 64);
static_assert(offsetof(PilotProfile, play_clock) == 68);
static_assert(offsetof(PilotProfile, music) == 72);
static_assert(offsetof(PilotProfile, camera_view) == 628);
static_assert(offsetof(PilotProfile, buttons) == 632);
