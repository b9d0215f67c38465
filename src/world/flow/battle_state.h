/*
 * Gathers the fight-wide script state in one fixed-layout block that the scene code, the command
 * code and the result code share. Scenes leave their effects here as an outcome, a letterbox mode
 * or a queued cue instead of calling the front end. The size and offset checks tie the block to
 * its present layout.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/flow/battle_cue.h"
#include "world/flow/battle_slot_state.h"
#include "world/flow/fight_result.h"

// What a fight needs beyond the fighters: scripted layer, entrants, letterbox, demo
// focus, scene-text requests, the result, per-fighter battle states and cues.
struct BattleState {
    static constexpr int kCues = 16;

    std::uint8_t active;
    std::uint8_t use_chip_names; // a human bark speaker's machine line is its chip's name
    std::uint8_t reserved_2[2];
    std::int32_t front_end_state;
    std::int32_t rumble_group;
    // The scenes write 1 for a won fight and 2 for a lost one.
    std::int32_t outcome;
    std::int32_t ticks;
    std::int32_t entrant_timer;
    std::int32_t reserved_24;
    // Scenes write 1 for shown, 2 for moving in and 3 for moving out.
    std::int32_t letterbox_mode;
    std::int32_t letterbox;
    // Latched when the first special entry scene ends; later special entrants then come in without
    // isolating the field.
    std::uint8_t special_intro_done;
    std::uint8_t reserved_37[3];
    std::int32_t fighter_resets;
    std::int32_t pending_entrant;
    std::int32_t start_points[4];
    std::int32_t special_start_point;
    std::int32_t free_play_mode;
    std::int32_t scene_text_code;
    std::int32_t scene_text_sequence;
    std::uint8_t scene_text_pending;
    std::uint8_t reserved_81[3];
    FightResult result;
    std::uint8_t finale_reached;
    std::uint8_t reserved_137[3];
    std::int32_t focus_slot;
    std::int32_t focus_timer;
    std::uint8_t focus_shown;
    std::uint8_t reserved_149[3];
    // Six states of 184 bytes run from 152 to 1256, where the cues begin, and 16 cues of 24 bytes
    // end at 1640, so changing either count moves the offsets checked below.
    BattleSlotState slots[6];
    BattleCue cues[kCues];
    std::int32_t cue_count;
    std::uint8_t reserved_1644[4];
};
static_assert(sizeof(BattleState) == 1648);
static_assert(offsetof(BattleState, front_end_state) == 4);
static_assert(offsetof(BattleState, letterbox_mode) == 28);
static_assert(offsetof(BattleState, special_intro_done) == 36);
static_assert(offsetof(BattleState, fighter_resets) == 40);
static_assert(offsetof(BattleState, start_points) == 48);
static_assert(offsetof(BattleState, special_start_point) == 64);
static_assert(offsetof(BattleState, scene_text_pending) == 80);
static_assert(offsetof(BattleState, result) == 84);
static_assert(offsetof(BattleState, finale_reached) == 136);
static_assert(offsetof(BattleState, focus_slot) == 140);
static_assert(offsetof(BattleState, focus_shown) == 148);
static_assert(offsetof(BattleState, slots) == 152);
static_assert(offsetof(BattleState, cues) == 1256);
static_assert(offsetof(BattleState, cue_count) == 1640);
