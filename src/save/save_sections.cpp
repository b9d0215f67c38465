#include "save/save_sections.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

#include "save/save_values.h"
#include "save/save_words.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
#include "tables/tune_curve.h"

namespace {

struct Choices {
    std::string_view key;
    std::array<std::int32_t, 6> values;
    std::size_t count;
};
constexpr Choices kTuneDivisors = {"tune-divisor", {0, 1, 10, 20, 100, 200}, 6};
constexpr Choices kShopDivisors = {"shop-divisor", {1, 2, 4}, 3};
constexpr Choices kMoneyWon = {"money-won", {1, 2, 5, 10}, 4};

// The ranges of the numbers the World indexes tables with; -1 is "none" where the
// record has one.
constexpr std::int64_t kLastTournament = StoryProgress::kTournaments - 1;
constexpr std::int64_t kLastArea = 2 * 4 - 1; // entry slot x 2 + night
constexpr std::int64_t kLastGarage = Garages::kBuilds - 1;
constexpr std::int64_t kLastSlot = kOwnedPartSlotCount - 1;
constexpr std::int64_t kLastPadButton = std::int64_t(std::size(kSavePadButtons)) - 1;

bool read_choice(std::string& error, bsexp::SexpRef form, const Choices& choices, std::int32_t& out)
{
    std::int32_t value = 0;
    if (!read_keyed_i32(error, form, choices.key, value))
        return false;
    for (std::size_t i = 0; i < choices.count; ++i) {
        if (choices.values[i] == value) {
            out = value;
            return true;
        }
    }
    std::string m = "(";
    m += choices.key;
    m += ") " + std::to_string(value) + " is no choice";
    return save_fail(error, m);
}

// The first number after a form's head.
bool read_form_index(std::string& error, bsexp::SexpRef form, std::int64_t bound, std::string_view name,
                     std::int64_t& index)
{
    return bsexp::sexp_read_number(error, bsexp::sexp_nth_value(form, 0), index) &&
           check_index(error, index, bound, name);
}

bool read_events_done(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    for (std::uint32_t& word : story.events_done)
        word = 0;
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, "events-done");
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, "missing (events-done)");
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(list, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        std::int64_t row = 0;
        if (!bsexp::sexp_read_number(error, e, row) ||
            !check_index(error, row, StoryProgress::kEventWords * 32, "event row"))
            return false;
        story.events_done[row / 32] |= 1u << (row % 32);
    }
    return true;
}

bool read_songs(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    for (std::uint8_t& state : story.songs)
        state = 0;
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, "songs");
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, "missing (songs)");
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(list, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        if (!bsexp::sexp_is_list(e))
            return save_fail(error, bsexp::kSexpErrExpectedNumber);
        std::int64_t song = 0;
        std::int32_t state = 0;
        if (!bsexp::sexp_read_number(error, bsexp::sexp_nth_child(e, 0), song) ||
            !check_index(error, song, StoryProgress::kSongs, "song") ||
            !read_word_of_three(error, bsexp::sexp_nth_child(e, 1), kSaveSongStates, state))
            return false;
        story.songs[song] = static_cast<std::uint8_t>(state);
    }
    return true;
}

bool check_lineup(std::string& error, const StoryProgress& story)
{
    for (const std::int32_t tournament : story.lineup) {
        if (!check_field_range(error, tournament, -1, kLastTournament, "story", "lineup"))
            return false;
    }
    return true;
}

// (key N) as an owned-part slot of a build, -1 the empty place.
bool read_build_slot(std::string& error, bsexp::SexpRef form, std::string_view key, std::int16_t& slot)
{
    return bsexp::sexp_read_keyed_number(error, form, key, slot) &&
           check_field_range(error, slot, -1, kLastSlot, "garage", key);
}

template <std::size_t N>
bool read_build_slots(std::string& error, bsexp::SexpRef form, std::string_view key,
                      std::array<std::int16_t, N>& slots)
{
    if (!bsexp::sexp_read_keyed_numbers(error, form, key, slots.data(), N, -1, false))
        return false;
    for (const std::int16_t slot : slots) {
        if (!check_field_range(error, slot, -1, kLastSlot, "garage", key))
            return false;
    }
    return true;
}

// The element after a key, read as a word of the table or a number.
bool read_keyed_word(std::string& error, bsexp::SexpRef form, std::string_view key,
                     const std::string_view* words, std::size_t n, std::int32_t& out)
{
    return read_word_of(error, bsexp::sexp_value_by_key(form, key, 0), words, n, out);
}

} // namespace

bool read_story_section(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    return read_keyed_i32(error, form, "day", story.day) &&
           read_keyed_i32(error, form, "money", story.money) &&
           read_keyed_bool(error, form, "beaten", story.beaten) &&
           read_keyed_i32(error, form, "cycles", story.cycles) &&
           read_keyed_i32(error, form, "days-played", story.days_played) &&
           read_keyed_i32(error, form, "area-selected", story.area_selected) &&
           check_field_range(error, story.area_selected, -1, kLastArea, "story", "area-selected") &&
           read_keyed_i32(error, form, "map-spin-money", story.map_spin_money) &&
           read_keyed_i32_list(error, form, "lineup", story.lineup, 4, 0, true) &&
           check_lineup(error, story) &&
           read_keyed_u8_list(error, form, "tournament-won", story.won_tournaments,
                              StoryProgress::kTournaments, 0, true) &&
           read_events_done(error, form, story) && read_songs(error, form, story);
}

bool read_pools_section(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    std::int32_t count = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        if (!bsexp::sexp_is_list(e) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(e), "pool") ||
            bsexp::sexp_child_count(e) != 11)
            return save_fail(error, "bad (pool id primary alternate0..7)");
        std::int64_t id = 0;
        if (!read_form_index(error, e, StoryProgress::kPoolRows, "pool", id))
            return false;
        bsexp::SexpRef v = bsexp::sexp_nth_value(e, 1);
        for (std::int8_t& state : story.pool_states[id]) {
            std::int64_t value = 0;
            if (!bsexp::sexp_read_number(error, v, value))
                return false;
            state = static_cast<std::int8_t>(value);
            v = bsexp::sexp_next_sibling(v);
        }
        ++count;
    }
    if (count != StoryProgress::kPoolRows)
        return save_fail(error, "(pools) needs all " + std::to_string(StoryProgress::kPoolRows));
    return true;
}

bool read_pc_rules_section(std::string& error, bsexp::SexpRef form, CheatRules& rules)
{
    std::int32_t tune = 0;
    std::int32_t shop = 0;
    std::int32_t won = 0;
    if (!read_keyed_bool(error, form, "cheated", rules.cheated) ||
        !read_keyed_bool(error, form, "infinite-money", rules.infinite_money) ||
        !read_choice(error, form, kTuneDivisors, tune))
        return false;
    rules.tune_divisor = static_cast<std::int16_t>(tune);
    if (!read_choice(error, form, kShopDivisors, shop))
        return false;
    rules.shop_divisor = static_cast<std::uint8_t>(shop);
    if (!read_choice(error, form, kMoneyWon, won))
        return false;
    rules.money_won = static_cast<std::int8_t>(won);
    return true;
}

bool read_garages_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    if (!read_keyed_i32(error, form, "selected", garages.selected) ||
        !check_field_range(error, garages.selected, -1, kLastGarage, "garages", "selected"))
        return false;
    const bsexp::SexpRef unlocked = bsexp::sexp_find_list(form, "unlocked");
    if (!bsexp::sexp_node_valid(unlocked))
        return save_fail(error, "missing (unlocked)");
    garages.unlocked = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(unlocked, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        std::int64_t bit = 0;
        if (!bsexp::sexp_read_number(error, e, bit) || !check_index(error, bit, 32, "garage bit"))
            return false;
        garages.unlocked |= 1u << bit;
    }
    return read_owned_table(error, form, "colors-owned", garages.colors_owned.data(), Garages::kColors) &&
           read_owned_table(error, form, "stickers-owned", garages.stickers_owned.data(), Garages::kStickers);
}

bool read_garage_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    std::int64_t g = 0;
    if (!read_form_index(error, form, Garages::kBuilds, "garage", g))
        return false;
    GarageBuild& build = garages.builds[std::size_t(g)];
    return read_name_codes(error, form, build.name.data()) &&
           read_build_slot(error, form, "body", build.body) &&
           read_build_slot(error, form, "leg", build.leg) &&
           read_build_slots(error, form, "arm", build.arm) &&
           read_build_slots(error, form, "back", build.back) &&
           read_build_slot(error, form, "chip", build.chip) &&
           read_build_slots(error, form, "option", build.option) &&
           read_keyed_u8(error, form, "color", build.color) &&
           check_field_range(error, build.color, 0, Garages::kColors - 1, "garage", "color") &&
           read_keyed_u8(error, form, "sticker", build.sticker) &&
           check_field_range(error, build.sticker, 0, Garages::kStickers - 1, "garage", "sticker");
}

bool read_item_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    std::int64_t slot = 0;
    if (!read_form_index(error, form, kOwnedPartSlotCount, "item", slot))
        return false;
    OwnedPart& part = garages.owned[std::size_t(slot)];
    std::int32_t kind = 0;
    if (!read_keyed_word(error, form, "kind", kSavePartKinds, 6, kind))
        return false;
    part.kind = static_cast<std::int16_t>(kind);
    if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "name")) &&
        !read_name_codes(error, form, part.name.data()))
        return false;
    // A catalogue row has no top here: the catalogue's look-ups check it.
    return bsexp::sexp_read_keyed_number(error, form, "part", part.part) &&
           check_field_range(error, part.part, -1, std::numeric_limits<std::int16_t>::max(), "item",
                             "part") &&
           read_keyed_i8(error, form, "tune", part.tune) &&
           check_field_range(error, part.tune, -kTuneMax, kTuneMax, "item", "tune") &&
           read_keyed_i8(error, form, "garage", part.garage) &&
           check_field_range(error, part.garage, -1, kLastGarage, "item", "garage");
}

bool read_pilot_section(std::string& error, bsexp::SexpRef form, PilotProfile& profile)
{
    return bsexp::sexp_read_keyed_numbers(error, form, "name", profile.pilot_name.data(),
                                          PilotProfile::kNameCodes, -1, true);
}

bool read_records_section(std::string& error, bsexp::SexpRef form, PilotProfile& p)
{
    return read_keyed_i32(error, form, "total-earned", p.total_earned) &&
           read_keyed_i32(error, form, "best-payout", p.best_payout) &&
           read_keyed_i32(error, form, "battles", p.battles) && read_keyed_i32(error, form, "wins", p.wins) &&
           read_keyed_i32(error, form, "kills", p.kills) &&
           read_keyed_i32(error, form, "drones-shot-down", p.drones_shot_down) &&
           read_keyed_i32(error, form, "play-time", p.play_time) &&
           read_keyed_i32(error, form, "longest-battle", p.longest_battle) &&
           read_keyed_i32(error, form, "shortest-battle", p.shortest_battle) &&
           read_keyed_i32(error, form, "saves", p.saves) &&
           read_keyed_i32(error, form, "enemy-weapons-destroyed", p.enemy_weapons_destroyed) &&
           read_keyed_i32(error, form, "weapons-destroyed", p.weapons_destroyed) &&
           read_keyed_i32(error, form, "play-clock", p.play_clock);
}

bool read_music_section(std::string& error, bsexp::SexpRef form, MusicState& music)
{
    if (!read_keyed_i32(error, form, "selected", music.selected) ||
        !read_keyed_bool(error, form, "random", music.random) ||
        !bsexp::sexp_read_keyed_numbers(error, form, "sonic-amp-stock", music.sonic_amp_stock.data(),
                                        MusicState::kStock, -1, false))
        return false;
    std::int32_t playlists = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(e), "playlist"))
            continue;
        std::int64_t k = 0;
        if (!read_form_index(error, e, MusicState::kPlaylists, "playlist", k) ||
            !read_name_codes(error, e, music.names[std::size_t(k)].data()) ||
            !read_keyed_i32_list(error, e, "songs", music.playlists[std::size_t(k)].data(),
                                 MusicState::kSlots, -1, false))
            return false;
        ++playlists;
    }
    if (playlists != MusicState::kPlaylists)
        return save_fail(error, "(music) needs all eight playlists");
    return true;
}

bool read_options_section(std::string& error, bsexp::SexpRef form, GameOptions& options,
                          PilotProfile& profile)
{
    std::int32_t shift[2] = {0, 0};
    if (!read_keyed_i32_list(error, form, "screen-shift", shift, 2, 0, true))
        return false;
    options.screen_adjust_x = shift[0];
    options.screen_adjust_y = shift[1];
    return read_keyed_i32(error, form, "music-volume", options.music_volume) &&
           read_keyed_i32(error, form, "se-volume", options.effects_volume) &&
           read_keyed_i32(error, form, "vibration", options.vibration) &&
           read_keyed_i32(error, form, "flag-31", options.flag_31) &&
           read_keyed_i32(error, form, "camera-view", profile.camera_view);
}

bool read_buttons_section(std::string& error, bsexp::SexpRef form, PlayerButtons& buttons)
{
    if (!read_keyed_word(error, form, "control", kSaveControlWords, 2, buttons.control) ||
        !read_keyed_word(error, form, "view-change", kSaveViewWords, 2, buttons.view_change) ||
        !read_keyed_i32(error, form, "beginner", buttons.beginner))
        return false;
    for (int a = 0; a < 8; ++a) {
        if (!read_keyed_word(error, form, kSaveActions[a], kSavePadButtons, 8, buttons.buttons[a]) ||
            !check_field_range(error, buttons.buttons[a], 0, kLastPadButton, "buttons", kSaveActions[a]))
            return false;
    }
    return true;
}
