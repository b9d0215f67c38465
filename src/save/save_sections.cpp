/*
 * Reads the individual forms of a story save into story, garage, profile and option records. Each
 * section reader looks up its keys in a fixed order, stops at the first failure and leaves the
 * message in error. Indexes and cheat choices are held to the range tables before use. Fields are
 * mostly stored as they are read, so after a failure a record may be a mix of old and new values
 * and should not be used.
 */
#include "save/save_sections.h"

#include <array>
#include <cstdint>

#include "save/save_ranges.h"
#include "save/save_values.h"
#include "save/save_words.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

// Takes a number only if it stands in the choice table; out is written on a match and otherwise
// left alone. With the shop divisors 1, 2 and 4, a 3 fails with "(shop-divisor) 3 is no choice".
bool read_choice(std::string& error, bsexp::SexpRef form, const SaveChoices& choices, std::int32_t& out)
{
    std::int32_t value = 0;
    if (!read_keyed_i32(error, form, choices.key, value))
        return false;
    if (save_choice_holds(choices, value)) {
        out = value;
        return true;
    }
    std::string m = "(";
    m += choices.key;
    m += ") " + std::to_string(value) + " is no choice";
    return save_fail(error, m);
}

// The first number after a form's head.
bool read_form_index(std::string& error, bsexp::SexpRef form, const SaveIndexRange& range,
                     std::int64_t& index)
{
    // The number lands in index before its range is checked, so callers may use index only when
    // this returns true.
    return bsexp::sexp_read_number(error, bsexp::sexp_nth_value(form, 0), index) &&
           check_index(error, index, range.bound, range.name);
}

bool read_events_done(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    // The text lists only the events that are done, so all the bits are cleared first and the
    // listed rows set below.
    for (std::uint32_t& word : story.events_done)
        word = 0;
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, "events-done");
    // A list with no rows is valid and means nothing is done yet; a missing list is an error.
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, "missing (events-done)");
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(list, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        std::int64_t row = 0;
        if (!bsexp::sexp_read_number(error, e, row) ||
            !check_index(error, row, kSaveEventRows.bound, kSaveEventRows.name))
            return false;
        // Thirty-two rows share a word: row 37 sets bit 5 of word 1. A row listed twice sets the
        // same bit again and changes nothing.
        story.events_done[row / 32] |= 1u << (row % 32);
    }
    return true;
}

bool read_songs(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    // A song the list doesn't name ends up in state 0.
    for (std::uint8_t& state : story.songs)
        state = 0;
    const bsexp::SexpRef list = bsexp::sexp_find_list(form, "songs");
    if (!bsexp::sexp_node_valid(list))
        return save_fail(error, "missing (songs)");
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(list, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        // An entry is a bare pair of song and state, so the two are children 0 and 1. A plain
        // number in the list is refused here, before its children are asked for.
        if (!bsexp::sexp_is_list(e))
            return save_fail(error, bsexp::kSexpErrExpectedNumber);
        std::int64_t song = 0;
        std::int32_t state = 0;
        if (!bsexp::sexp_read_number(error, bsexp::sexp_nth_child(e, 0), song) ||
            !check_index(error, song, kSaveSongs.bound, kSaveSongs.name) ||
            !read_word_of_three(error, bsexp::sexp_nth_child(e, 1), kSaveSongStates, state))
            return false;
        // Reached only with a checked song number. If a song is listed twice, the later state
        // stands.
        story.songs[song] = static_cast<std::uint8_t>(state);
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
    // The order of the chain decides which error is reported when several fields are bad. The
    // cheat rules are part of the same record but come from the pc-rules form, and nothing here
    // touches them.
    return read_keyed_i32(error, form, "day", story.day) &&
           read_keyed_i32(error, form, "money", story.money) &&
           read_keyed_bool(error, form, "beaten", story.beaten) &&
           read_keyed_i32(error, form, "cycles", story.cycles) &&
           read_keyed_i32(error, form, "days-played", story.days_played) &&
           read_keyed_i32(error, form, "area-selected", story.area_selected) &&
           read_keyed_i32(error, form, "map-spin-money", story.map_spin_money) &&
           read_keyed_i32_list(error, form, "lineup", story.lineup, 4, 0, true) &&
           read_keyed_u8_list(error, form, "tournament-won", story.won_tournaments,
                              StoryProgress::kTournaments, 0, true) &&
           read_events_done(error, form, story) && read_songs(error, form, story);
}

bool read_pools_section(std::string& error, bsexp::SexpRef form, StoryProgress& story)
{
    std::int32_t count = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        // Eleven children are the head word, the pool's id, the primary state and eight
        // alternates. Any other element inside the pools form is an error and is not passed over.
        if (!bsexp::sexp_is_list(e) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(e), "pool") ||
            bsexp::sexp_child_count(e) != 11)
            return save_fail(error, "bad (pool id primary alternate0..7)");
        std::int64_t id = 0;
        if (!read_form_index(error, e, kSavePools, id))
            return false;
        // Value 0 is the id, so the states begin at value 1. From there v moves one sibling for
        // each state, in step with the loop over the row.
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
    // The rows may come in any order, since each names its own id, but the number of pool forms
    // must match the table.
    if (count != StoryProgress::kPoolRows)
        return save_fail(error, "(pools) needs all " + std::to_string(StoryProgress::kPoolRows));
    return true;
}

bool read_pc_rules_section(std::string& error, bsexp::SexpRef form, CheatRules& rules)
{
    std::int32_t tune = 0;
    std::int32_t shop = 0;
    std::int32_t won = 0;
    // The two flags go straight into the rules; the numbers below pass through 32-bit locals
    // because the fields that hold them are narrower.
    if (!read_keyed_bool(error, form, "cheated", rules.cheated) ||
        !read_keyed_bool(error, form, "infinite-money", rules.infinite_money) ||
        !read_choice(error, form, kSaveTuneDivisors, tune))
        return false;
    // The largest choice is 200, so no value that passed the table is changed by these narrowing
    // casts.
    rules.tune_divisor = static_cast<std::int16_t>(tune);
    // The tables differ on zero: 0 is a valid tune divisor, but a shop divisor of 0 is refused.
    if (!read_choice(error, form, kSaveShopDivisors, shop))
        return false;
    rules.shop_divisor = static_cast<std::uint8_t>(shop);
    if (!read_choice(error, form, kSaveMoneyWon, won))
        return false;
    rules.money_won = static_cast<std::int8_t>(won);
    return true;
}

bool read_garages_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    if (!read_keyed_i32(error, form, "selected", garages.selected))
        return false;
    const bsexp::SexpRef unlocked = bsexp::sexp_find_list(form, "unlocked");
    if (!bsexp::sexp_node_valid(unlocked))
        return save_fail(error, "missing (unlocked)");
    // Cleared only once the list is known to be there, then rebuilt from it.
    garages.unlocked = 0;
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(unlocked, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        std::int64_t bit = 0;
        if (!bsexp::sexp_read_number(error, e, bit) ||
            !check_index(error, bit, kSaveGarageBits.bound, kSaveGarageBits.name))
            return false;
        // The list (unlocked 0 3) gives 1 + 8 = 9. The unsigned 1u matters for bit 31, which
        // doesn't fit a signed 32-bit shift.
        garages.unlocked |= 1u << bit;
    }
    // The range's name serves as the key in the text and its bound as the length of the table, so
    // renaming a range also changes the save format.
    return read_owned_table(error, form, kSaveColorsOwned.name, garages.colors_owned.data(),
                            std::size_t(kSaveColorsOwned.bound)) &&
           read_owned_table(error, form, kSaveStickersOwned.name, garages.stickers_owned.data(),
                            std::size_t(kSaveStickersOwned.bound));
}

bool read_garage_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    std::int64_t g = 0;
    if (!read_form_index(error, form, kSaveGarages, g))
        return false;
    // The garage number was checked just above, so the reference stays inside the array. The
    // fields below are written through it into the caller's garages.
    GarageBuild& build = garages.builds[std::size_t(g)];
    // The name comes first and the cosmetic rows last; a failure between them leaves the build
    // with its new name and some of its old parts.
    return read_name_codes(error, form, build.name.data()) &&
           bsexp::sexp_read_keyed_number(error, form, "body", build.body) &&
           bsexp::sexp_read_keyed_number(error, form, "leg", build.leg) &&
           bsexp::sexp_read_keyed_numbers(error, form, "arm", build.arm.data(), 2, -1, false) &&
           bsexp::sexp_read_keyed_numbers(error, form, "back", build.back.data(), 2, -1, false) &&
           bsexp::sexp_read_keyed_number(error, form, "chip", build.chip) &&
           bsexp::sexp_read_keyed_numbers(error, form, "option", build.option.data(), GarageBuild::kOptions,
                                          -1, false) &&
           read_keyed_u8(error, form, "color", build.color) &&
           read_keyed_u8(error, form, "sticker", build.sticker);
}

bool read_item_section(std::string& error, bsexp::SexpRef form, Garages& garages)
{
    std::int64_t slot = 0;
    if (!read_form_index(error, form, kSaveItems, slot))
        return false;
    // The form names its own slot, so items can come in any order. A slot without an item form is
    // not touched here.
    OwnedPart& part = garages.owned[std::size_t(slot)];
    std::int32_t kind = 0;
    // Read into a local first because the table reader gives 32 bits and the field has 16.
    if (!read_keyed_word(error, form, "kind", kSavePartKinds, 6, kind))
        return false;
    part.kind = static_cast<std::int16_t>(kind);
    // An item may come without a name and then keeps the codes already in its slot. A name that is
    // present has to read, or the item fails.
    if (bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "name")) &&
        !read_name_codes(error, form, part.name.data()))
        return false;
    return bsexp::sexp_read_keyed_number(error, form, "part", part.part) &&
           read_keyed_i8(error, form, "tune", part.tune) && read_keyed_i8(error, form, "garage", part.garage);
}

bool read_pilot_section(std::string& error, bsexp::SexpRef form, PilotProfile& profile)
{
    // Fills only the name. The records, music, options and buttons forms fill other fields of the
    // same profile, and none of their readers resets it, so these forms may stand in any order.
    return bsexp::sexp_read_keyed_numbers(error, form, "name", profile.pilot_name.data(),
                                          PilotProfile::kNameCodes, -1, true);
}

bool read_records_section(std::string& error, bsexp::SexpRef form, PilotProfile& p)
{
    // Plain counters, each key going to its own 32-bit field. play-time and play-clock are two
    // separate fields and both are needed.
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
    // Playlists stand among the keyed fields, so the walk meets those too and skips everything
    // without a playlist head.
    for (bsexp::SexpRef e = bsexp::sexp_nth_value(form, 0); bsexp::sexp_node_valid(e);
         e = bsexp::sexp_next_sibling(e)) {
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(e), "playlist"))
            continue;
        std::int64_t k = 0;
        // The index has to be read first: the name and song readers further along the chain use k
        // to pick their row, and && keeps them from running when k is out of range.
        if (!read_form_index(error, e, kSavePlaylists, k) ||
            !read_name_codes(error, e, music.names[std::size_t(k)].data()) ||
            !read_keyed_i32_list(error, e, "songs", music.playlists[std::size_t(k)].data(),
                                 MusicState::kSlots, -1, false))
            return false;
        ++playlists;
    }
    // The test follows kPlaylists, but the word eight in the message is fixed text; a change to
    // the constant needs the message changed with it.
    if (playlists != MusicState::kPlaylists)
        return save_fail(error, "(music) needs all eight playlists");
    return true;
}

bool read_options_section(std::string& error, bsexp::SexpRef form, GameOptions& options,
                          PilotProfile& profile)
{
    // Both shifts are read into a local pair, so the options never hold a new x with an old y.
    std::int32_t shift[2] = {0, 0};
    if (!read_keyed_i32_list(error, form, "screen-shift", shift, 2, 0, true))
        return false;
    options.screen_adjust_x = shift[0];
    options.screen_adjust_y = shift[1];
    // The camera view is written in the options form but kept in the pilot's profile, which is why
    // this reader takes both records.
    return read_keyed_i32(error, form, "music-volume", options.music_volume) &&
           read_keyed_i32(error, form, "se-volume", options.effects_volume) &&
           read_keyed_i32(error, form, "vibration", options.vibration) &&
           read_keyed_i32(error, form, "flag-31", options.flag_31) &&
           read_keyed_i32(error, form, "camera-view", profile.camera_view);
}

bool read_buttons_section(std::string& error, bsexp::SexpRef form, PlayerButtons& buttons)
{
    // Both fields accept a word from a table of two or a number. The result is stored straight in
    // the buttons record.
    if (!read_keyed_word(error, form, "control", kSaveControlWords, 2, buttons.control) ||
        !read_keyed_word(error, form, "view-change", kSaveViewWords, 2, buttons.view_change) ||
        !read_keyed_i32(error, form, "beginner", buttons.beginner))
        return false;
    for (int a = 0; a < 8; ++a) {
        // The action's place in kSaveActions is its slot in the array, so that order must match
        // the order in which the game looks up its buttons. The actions are found by key, so the
        // text may list them in any order.
        if (!read_keyed_word(error, form, kSaveActions[a], kSavePadButtons, 8, buttons.buttons[a]))
            return false;
    }
    return true;
}
