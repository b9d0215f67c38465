/*
 * Reads the save slots into memory, draws the one under the cursor and puts a loaded game into
 * play. A scan leaves a snapshot and a result code for each slot, and the drawing and the in-use
 * test work from those without touching the files, so a changed file shows only after another
 * scan. The code has to be looked at before the snapshot is used. Applying a game works on the
 * snapshot it is handed: it copies the state first and then refreshes what is derived from it.
 */
#include "frontend/save/save_slot_list.h"

#include <cstdio>
#include <ctime>
#include <span>
#include <string>

#include <SDL3/SDL_log.h>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "frontend/fullwidth_text.h"
#include "frontend/menu_input.h"
#include "frontend/number_group.h"
#include "music/music_choice.h"
#include "save/new_game_state.h"
#include "save/save_slots.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kSlotWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kSlotCounterColour = 0xFFF0F0F0u;
constexpr std::uint32_t kSlotDamagedColour = 0xFFEE8866u;
constexpr std::int32_t kSlotGlyph = 18;
// Text layers count from 257, so 1 lands on the same layer as kSlotLayer and 2 on that of
// kSlotTopLayer.
constexpr std::int32_t kSlotTextLayer = 1;    // 258
constexpr std::int32_t kSlotCounterLayer = 2; // 259
constexpr std::int32_t kSlotLayer = 258;
constexpr std::int32_t kSlotTopLayer = 259;
constexpr std::int32_t kSlotMarkLayer = 260;
constexpr std::int32_t kSlotLongText = 32;
constexpr std::int32_t kSlotNameDrawn = 9;
constexpr std::int32_t kSlotMoneyFont = 4;
constexpr std::int32_t kSlotMoneyDigits = 9;
constexpr std::int32_t kSlotMoneyScale = 10; // as the money box shows it
constexpr std::int32_t kSlotCurrencyMark = 3754;
constexpr std::int32_t kSlotBeatenMark = 2322;
constexpr std::int32_t kSlotDateFont = 0;
constexpr std::int32_t kSlotTimeFont = 0;

// The codes up to the first negative one, at most max.
std::span<const std::int16_t> slot_name_codes(const std::int16_t* codes, std::size_t max)
{
    // The bound is tested before the code is read, so a name filling its whole array needs no end
    // mark. Codes 5, 9, -1 give a length of 2. The span points into the caller's array and must
    // not outlive it.
    std::size_t n = 0;
    while (n < max && codes[n] >= 0)
        ++n;
    return {codes, n};
}

void slot_draw_game(FrontEnd& front_end, Ui& ui, const SaveSnapshot& save)
{
    const PilotProfile& profile = save.profile;
    ui_draw_text(ui, slot_name_codes(profile.pilot_name.data(), profile.pilot_name.size()), 224, 286,
                 kSlotTextLayer, kSlotGlyph, kSlotGlyph, kSlotWhite, kSlotNameDrawn, 0);
    const std::int32_t garage = save.garages.selected;
    // A selected garage outside the array leaves out the build name and the chip emblem; the rest
    // of the game is still drawn.
    const bool has_garage = garage >= 0 && garage < Garages::kBuilds;
    if (has_garage) {
        const GarageBuild& build = save.garages.builds[std::size_t(garage)];
        ui_draw_text(ui, slot_name_codes(build.name.data(), build.name.size()), 224, 346, kSlotTextLayer,
                     kSlotGlyph, kSlotGlyph, kSlotWhite, kSlotNameDrawn, 0);
    }
    ui_draw_count_badge(ui, save.story.day, 224, 380, kSlotLayer);
    const std::int32_t width =
        ui_draw_number_font(ui, kNumberSeparators, save.story.money, 224, 318, kSlotLayer, kSlotCounterColour,
                            kSlotMoneyDigits, kSlotMoneyScale, kSlotMoneyFont);
    // The mark is placed from the width the number took, so it moves left as the money grows: a
    // width of 60 puts it at 165.
    ui_draw_sprite_at(ui, kSlotCurrencyMark, kSlotLayer, kSlotWhite, 0, float(225 - width), 318.0f, 1.0f);

    const std::time_t written = static_cast<std::time_t>(save.written);
    std::tm local{};
    // A time that cannot be converted leaves the date and time out.
    if (localtime_r(&written, &local) != nullptr) {
        // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 are drawn as year 2000, month
        // 1.
        ui_draw_date_large(ui, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 279, 215, kSlotTopLayer,
                           kSlotWhite, kSlotDateFont);
        ui_draw_date_small(ui, local.tm_hour, local.tm_min, local.tm_sec, 287, 230, kSlotTopLayer, kSlotWhite,
                           kSlotTimeFont);
    }
    if (has_garage) {
        const std::int16_t chip = save.garages.builds[std::size_t(garage)].chip;
        // The chip is an index into the owned parts, so it is checked against their count before
        // use; a negative one draws no emblem.
        if (chip >= 0 && chip < kOwnedPartSlotCount) {
            const std::int32_t emblem =
                chip_identity_sprite(*front_end.catalogue, save.garages.owned[std::size_t(chip)]);
            ui_draw_sprite_at(ui, emblem, kSlotTopLayer, kSlotWhite, 0, 287.0f, 139.0f, 1.0f);
        }
    }
    if (save.story.beaten != 0)
        ui_draw_sprite_at(ui, kSlotBeatenMark, kSlotMarkLayer, kSlotWhite, 0, 289.0f, 198.0f, 1.0f);
}

} // namespace

void scan_save_slots(FrontEnd& front_end, SaveSlotList& list)
{
    for (std::int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
        std::string error;
        const std::int32_t code =
            save_read_file(front_end.saves, slot, list.snapshots[std::size_t(slot)], error);
        list.codes[std::size_t(slot)] = static_cast<std::uint8_t>(code);
        // Only damage is logged; a missing file is an ordinary empty slot.
        if (code == kSaveSlotDamaged)
            SDL_Log("save: slot %d: %s", int(slot), error.c_str());
    }
}

bool save_slot_in_use(const SaveSlotList& list, std::int32_t slot)
{
    if (slot < 0 || slot >= kSaveSlotCount)
        return false;
    // Both tests are needed: a file can be read properly and still hold no game, and the snapshot
    // counts only when the read succeeded.
    return list.codes[std::size_t(slot)] == kSaveSlotRead && list.snapshots[std::size_t(slot)].in_use;
}

void apply_loaded_save(FrontEnd& front_end, Ui& ui, std::int32_t slot, const SaveSnapshot& snapshot)
{
    // With either one missing nothing changes, the current slot included.
    if (front_end.world == nullptr || front_end.game_options == nullptr)
        return;
    World& world = *front_end.world;
    // This is a reference to the options that save_apply fills next, so the volumes below are the
    // loaded ones. A copy taken here would bring back the old ones.
    const GameOptions& options = *front_end.game_options;
    save_apply(snapshot, world, *front_end.game_options);
    front_end.current_slot = slot;
    // The steps from here on read the world, so they have to follow save_apply.
    seat_apply_button_config(world, 0);
    // Without audio only the volumes are skipped; the playlist and the name are still set.
    if (ui.audio != nullptr) {
        audio_set_music_volume(*ui.audio, options.music_volume, 1.0f);
        audio_set_effects_volume(*ui.audio, options.effects_volume);
    }
    playlist_resolve(front_end.jukebox, SongStates(world.story.songs), world.profile.music);
    front_end_copy_player_name(front_end);
}

void draw_save_slot_list(FrontEnd& front_end, Ui& ui, const SaveSlotList& list)
{
    // A cursor out of range shows slot 0 rather than reading past the arrays. The counter is one
    // higher than the index, so slot 0 reads 1/3.
    const std::int32_t slot = list.cursor < 0 || list.cursor >= kSaveSlotCount ? 0 : list.cursor;
    char counter[16];
    std::snprintf(counter, sizeof counter, "%d/%d", int(slot + 1), int(kSaveSlotCount));
    ui_draw_text(ui, fullwidth_text_codes(ui, counter), 293, 262, kSlotCounterLayer, kSlotGlyph, kSlotGlyph,
                 kSlotCounterColour, kSlotLongText, 0);
    if (list.codes[std::size_t(slot)] == kSaveSlotDamaged) {
        ui_draw_text(ui, fullwidth_text_codes(ui, "DAMAGED"), 224, 286, kSlotTextLayer, kSlotGlyph,
                     kSlotGlyph, kSlotDamagedColour, kSlotLongText, 0);
        return;
    }
    if (save_slot_in_use(list, slot)) {
        slot_draw_game(front_end, ui, list.snapshots[std::size_t(slot)]);
        return;
    }
    // Reached by a slot with no file and also by one whose file was read but holds no game.
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "save", "save_slot_draw_details_sprites", 0));
}
