#include "save/save_slots.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/stale_temporaries.h"
#include "base/whole_file_write.h"
#include "save/save_parse.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "save/vs_save_store.h"
#include "sexp/regular_file.h"
#include "world/world.h"

std::string save_folder(const std::string& user_folder)
{
    return user_folder + "saves";
}

void save_slots_set_folder(SaveSlots& slots, std::string folder)
{
    slots.folder = std::move(folder);
    // Only the save store writes here, and nothing is in flight yet.
    remove_leftover_temporaries(slots.folder, ".sexp");
    remove_leftover_temporaries(vs_save_folder(slots.folder), ".sexp");
}

std::int64_t save_slots_now(const SaveSlots& slots)
{
    return slots.clock ? slots.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

std::string save_slot_path(const SaveSlots& slots, std::int32_t slot)
{
    return slots.folder + "/slot" + std::to_string(slot) + ".sexp";
}

std::int32_t save_read_file(const SaveSlots& slots, std::int32_t slot, SaveSnapshot& snapshot,
                            std::string& error)
{
    snapshot = SaveSnapshot();
    const std::string path = save_slot_path(slots, slot);
    std::error_code status_error;
    const auto status = std::filesystem::status(path, status_error);
    if (status_error || !std::filesystem::exists(status)) {
        error = "can't open " + path;
        return kSaveSlotMissing;
    }
    // Only a regular file is read, and a bounded one: a FIFO or a device in the slot's
    // place would block the title screen or read without end.
    std::string text;
    if (read_regular_file(path, kSaveFileMaxBytes, text) != RegularFileResult::ok) {
        error = "can't open " + path;
        return kSaveSlotDamaged;
    }
    std::string reason;
    if (!save_parse(text, snapshot, reason)) {
        error = path + ": " + reason;
        snapshot = SaveSnapshot();
        return kSaveSlotDamaged;
    }
    return kSaveSlotRead;
}

bool save_write_file(SaveSlots& slots, std::int32_t slot, World& world, const GameOptions& options,
                     std::string& error)
{
    std::int32_t& count = world.profile.saves;
    const std::int32_t before = count;
    count = count >= kSaveCountMax ? kSaveCountMax : count + 1;
    SaveSnapshot snapshot;
    save_capture(snapshot, world, options, save_slots_now(slots));
    const std::string text = save_serialise(snapshot);
    const std::string path = save_slot_path(slots, slot);
    // A temporary of its own, synced before the rename, and the folder synced after it:
    // after a power cut the slot holds the old save or the new one, never an empty file.
    std::string reason;
    if (!write_file_whole(path, text, reason)) {
        error = "can't write " + path;
        count = before;
        return false;
    }
    save_sync_folder_of(path);
    return true;
}

void save_sync_folder_of(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The file is in place whatever this says: only its surviving a power cut is at stake.
    (void)::fsync(fd);
    ::close(fd);
}
