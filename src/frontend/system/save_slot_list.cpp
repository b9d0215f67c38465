/*
 * Reads the save slots into memory, tells whether one can be loaded, and puts a chosen save into
 * the running game. A fresh SaveSlotList has the read code for "no file" in its slots, so
 * save_slot_in_use answers false until scan_save_slots has filled it.
 */
#include "frontend/system/save_slot_list.h"

#include <SDL3/SDL_log.h>

#include <string>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "save/game_options.h"
#include "save/save_slot_file.h"
#include "ui/ui.h"

void scan_save_slots(FrontEnd& front_end, SaveSlotList& slots)
{
    for (std::int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
        SaveSnapshot& snapshot = slots.snapshots[std::size_t(slot)];
        // Cleared first, so that a slot whose file has gone or is damaged does not keep what an
        // earlier scan left in it.
        snapshot = SaveSnapshot{};
        std::string error;
        const std::int32_t code = save_read_file(front_end.save_dir, slot, snapshot, error);
        slots.read_codes[std::size_t(slot)] = std::uint8_t(code);
        if (code == kSaveSlotDamaged)
            SDL_Log("save: slot %d: %s", int(slot), error.c_str());
    }
}

bool save_slot_in_use(const SaveSlotList& slots, std::int32_t slot)
{
    if (slot < 0 || slot >= kSaveSlotCount)
        return false;
    // Both tests count: a file can be read without error and still hold a snapshot that is not in
    // use.
    return slots.read_codes[std::size_t(slot)] == kSaveSlotRead && slots.snapshots[std::size_t(slot)].in_use;
}

void apply_loaded_save(FrontEnd& front_end, Ui& ui, std::int32_t slot, const SaveSnapshot& snapshot)
{
    (void)slot;
    if (front_end.world == nullptr || front_end.game_options == nullptr)
        return;
    save_apply(snapshot, *front_end.world, *front_end.game_options);
    if (ui.audio != nullptr) {
        // The volumes are taken after save_apply, from the options as the save left them.
        audio_set_music_volume(*ui.audio, front_end.game_options->music_volume, 1.0f);
        audio_set_effects_volume(*ui.audio, front_end.game_options->effects_volume);
    }
    front_end_copy_player_name(front_end);
}

void draw_save_slot_list(FrontEnd& front_end, Ui& ui, SaveSlotList& slots)
{
    // The slot rows' pictures and texts belong to the save menu's drawing.
    (void)front_end;
    (void)ui;
    (void)slots;
}
