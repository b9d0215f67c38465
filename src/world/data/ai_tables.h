#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_opponent_row.h"
#include "world/data/route_graph.h"
#include "world/data/weapon_behaviour_row.h"

// What the computer pilots read that does not change during a fight.
struct AiTables {
    static constexpr int kTransitionRows = 42;
    static constexpr int kTransitionValues = 5;
    static constexpr int kProfiles = 12;
    static constexpr int kProfileCells = 25;
    static constexpr int kStatBands = 20;
    static constexpr int kLevelRows = 256;
    static constexpr int kLevelTimers = 6;
    static constexpr std::int32_t kFixedTimer = 18000;

    std::int32_t normal_rows[kTransitionRows][kTransitionValues]{};
    std::int32_t alternate_rows[kTransitionRows][kTransitionValues]{};
    std::int32_t selection_profiles[kProfiles][kProfileCells]{};
    std::int32_t stat_bands[kStatBands][3]{};
    std::int32_t result_states[kTransitionValues]{};
    // Row level + 128 for levels -128..127, then one fixed row; read flat, so a state
    // past the row's end reads into the next row.
    std::int32_t level_timers[(kLevelRows + 1) * kLevelTimers]{};
    std::vector<std::int32_t> search_move_weights;
    std::vector<WeaponBehaviourRow> arm_weapon_rows;
    std::vector<WeaponBehaviourRow> back_weapon_rows;
    std::vector<BattleOpponentRow> opponents;
    std::vector<std::int32_t> pilot_teams;
    RouteGraph route_graph;
};
