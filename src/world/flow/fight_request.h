#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "world/flow/battle_slot_entry.h"
#include "world/flow/fight_kind.h"

// A kept machine a versus seat may fight with: its parts as a roster row and its buttons.
// One whose file did not read whole is never fought with.
struct FightKeptMachine {
    static constexpr int kButtons = 11;

    bool read_ok = false;
    BattleSlotEntry row{};
    std::array<std::int32_t, kButtons> buttons{};
};

// What the menus ask of the next fight: the front end fills it, the shell hands it to the
// fight's start, and neither side reads the other's state for it.
struct FightRequest {
    static constexpr int kSeats = 4;

    FightKind kind = FightKind::kNone;
    std::int32_t front_end_state = 0;  // the asking state, which the fight's set-up keys on
    std::int32_t fight_mode = 0;       // the World's battle phase for the fight
    std::int32_t demo_tournament = -1; // the attract demo's tournament; -1 none
    std::int32_t chosen_build = -1;    // -1 none
    // The versus line-up: a versus fight when set, with the seats that joined, their stock
    // builds, the kept machine each chose (an index into kept_machines, -1 none) and the
    // stage.
    bool versus = false;
    std::array<bool, kSeats> seat_joined{};
    std::array<std::int32_t, kSeats> seat_builds{};
    std::array<std::int32_t, kSeats> seat_kept{-1, -1, -1, -1};
    std::vector<FightKeptMachine> kept_machines;
    std::int32_t stage = 0;
    // The story's scene text ids, which a fight's scene text requests name.
    std::vector<std::int32_t> scene_texts;
};
