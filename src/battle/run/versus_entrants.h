#pragma once

#include <cstdint>
#include <vector>

#include "world/fighter/fighter_build_record.h"
#include "world/flow/battle_slot_entry.h"

inline constexpr int kVsButtonValues = 11;

// One seat of the versus entry screen.
struct VsSeatEntry {
    bool entered = false;
    std::int32_t stock_build = 0;
    std::int32_t saved_choice = -1; // index into the saved machines; negative none
};

// A machine the players saved: its build row and its own buttons.
struct VsSavedMachine {
    bool in_use = false;
    BattleSlotEntry build_row{};
    std::int32_t buttons[kVsButtonValues] = {};
};

// One entered seat; entrant k drives fighter slot k.
struct VsEntrant {
    std::int32_t seat = 0;
    std::int32_t build = 0;
    std::int32_t buttons[kVsButtonValues] = {};
};

struct VsEntrants {
    std::vector<VsEntrant> entrants;              // in seat order
    std::vector<FighterBuildRecord> saved_builds; // builds stock_count, stock_count + 1, ...
};

// The entrants of the entered seats; a seat with a usable saved machine gets the next
// build after the stock_count stock builds, the others their stock machine.
VsEntrants vs_entrants_build(const VsSeatEntry (&seats)[4], const std::vector<VsSavedMachine>& saved,
                             std::int32_t stock_count);
