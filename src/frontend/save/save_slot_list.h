#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "save/save_snapshot.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

inline constexpr std::int32_t kSaveSlotCount = 3;

// The save screens' part of their record: the three slots as last read and the slot the
// view shows. Cleared with the record at every state entry.
struct SaveSlotList {
    std::int32_t entered_from = 0;
    std::int32_t spare = 0;
    // The save menu's own; the load screen keeps its values in these three.
    std::int32_t mode = 0;
    std::int32_t choice = 0;
    std::int32_t exit_choice = 0;
    std::int32_t cursor = 0; // 0..2
    TextBlock box;
    TickerBox help;
    std::array<SaveSnapshot, kSaveSlotCount> snapshots{};
    std::array<std::uint8_t, kSaveSlotCount> codes{}; // the reads' results
};

// Reads slots 0, 1 and 2 into the list; a damaged one is reported on standard error.
void scan_save_slots(FrontEnd& front_end, SaveSlotList& list);
// Whether the slot was read and holds a game.
bool save_slot_in_use(const SaveSlotList& list, std::int32_t slot);
// Puts a loaded game into play: the game state and options, the current slot, seat 0's
// buttons, the volumes, the playlist and the player's name.
void apply_loaded_save(FrontEnd& front_end, Ui& ui, std::int32_t slot, const SaveSnapshot& snapshot);
// The view of the cursor slot: its counter, then the game, "DAMAGED" or the empty slot.
void draw_save_slot_list(FrontEnd& front_end, Ui& ui, const SaveSlotList& list);
