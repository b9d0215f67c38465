#pragma once

#include <cstdint>
#include <string>

struct SaveSnapshot;

// What reading a slot's story save gave.
inline constexpr std::int32_t kSaveSlotRead = 0;
inline constexpr std::int32_t kSaveSlotMissing = 1;
inline constexpr std::int32_t kSaveSlotDamaged = 2;

// The file of a slot in a save folder: FOLDER/slotN.sexp.
std::string save_slot_path(const std::string& folder, std::int32_t slot);
// Reads and parses a slot's story save into the snapshot: kSaveSlotRead, kSaveSlotMissing
// ("can't open " and the path) or kSaveSlotDamaged (the parser's reason).
std::int32_t save_read_file(const std::string& folder, std::int32_t slot, SaveSnapshot& snapshot,
                            std::string& error);
