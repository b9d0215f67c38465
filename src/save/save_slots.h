#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct GameOptions;
struct SaveSnapshot;
struct World;

// What reading a slot's story save gave.
inline constexpr std::int32_t kSaveSlotRead = 0;
inline constexpr std::int32_t kSaveSlotMissing = 1;
inline constexpr std::int32_t kSaveSlotDamaged = 2;

// A slot or kept machine larger than this is refused unread.
inline constexpr std::uint64_t kSaveFileMaxBytes = 16u << 20;
// The save count a save raises stops here.
inline constexpr std::int32_t kSaveCountMax = 9999;

// The run's save store: the save folder, used unchanged with file names joined by "/",
// and the clock a save is stamped with (seconds since 1970; the wall clock when empty).
struct SaveSlots {
    std::string folder;
    std::function<std::int64_t()> clock;
};

// The "saves" folder in the user folder the start chose (a path ending in a separator):
// the environment is not asked again, so the saves are where the rest of the user's data is.
std::string save_folder(const std::string& user_folder);
// Sets the store's folder and removes the temporaries that writers which died part way
// left in it and in its versus folder, the plain "<file>.tmp" of other writers among them.
void save_slots_set_folder(SaveSlots& slots, std::string folder);
// The store's clock now.
std::int64_t save_slots_now(const SaveSlots& slots);

// The file of a slot: FOLDER/slotN.sexp, N in decimal without padding.
std::string save_slot_path(const SaveSlots& slots, std::int32_t slot);
// Reads a slot's story save into the snapshot, which starts from the defaults:
// kSaveSlotRead; kSaveSlotMissing when there is no file or its status can't be had (the
// error text untouched); kSaveSlotDamaged with "can't open PATH" for a file that can't be
// opened or is no regular file or too large, or "PATH: REASON" for one that does not parse
// (the snapshot reset to the defaults).
std::int32_t save_read_file(const SaveSlots& slots, std::int32_t slot, SaveSnapshot& snapshot,
                            std::string& error);
// Counts the save in the World's profile, captures the game with the store's clock and
// writes the text whole over the slot's file, then syncs the folder so the new name
// lasts. False with "can't write PATH" (the slot's path) and the count put back when the
// file could not be written; the old file is then untouched.
bool save_write_file(SaveSlots& slots, std::int32_t slot, World& world, const GameOptions& options,
                     std::string& error);

// Syncs the folder that holds path, so that a rename into it survives a power cut; a
// folder that can't be opened or synced is left as it is.
void save_sync_folder_of(const std::string& path);
