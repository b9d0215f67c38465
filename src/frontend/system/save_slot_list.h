#pragma once

#include <array>
#include <cstdint>

#include "save/save_snapshot.h"

struct FrontEnd;
struct Ui;

inline constexpr std::int32_t kSaveSlotCount = 3;

// The three slots as the save screens read them: each one's save and how reading it went
// (0 read, 1 no file, 2 damaged).
struct SaveSlotList {
    std::array<SaveSnapshot, kSaveSlotCount> snapshots;
    std::array<std::uint8_t, kSaveSlotCount> read_codes{1, 1, 1};
};

// Reads the three slots of the front end's save folder; a damaged one is logged.
void scan_save_slots(FrontEnd& front_end, SaveSlotList& slots);
// Whether the slot holds a game that can be loaded.
bool save_slot_in_use(const SaveSlotList& slots, std::int32_t slot);
// Puts a loaded save into play: the game state, its volumes, the pilot's name.
void apply_loaded_save(FrontEnd& front_end, Ui& ui, std::int32_t slot, const SaveSnapshot& snapshot);
// The slot rows of the save screens.
void draw_save_slot_list(FrontEnd& front_end, Ui& ui, SaveSlotList& slots);
