/*
 * Turns a story snapshot into save text by appending to one growing string, and touches no file
 * itself. save_serialise sets the order of the forms: save, story, pools, pc-rules, the garages
 * with their items, the pilot group, then the rumble contexts. The field helpers begin with a
 * space and close their own parenthesis, so they can be called one after another inside a form
 * that is already open. Small enumerations go out as words from the shared tables, and a value
 * with no word goes out as its number. Where a value would be refused on reading, save_fit_value
 * logs it and the replacement is written.
 */
#include "save/save_writer.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include <SDL3/SDL_log.h>

#include "save/save_ranges.h"
#include "save/save_rumble_writer.h"
#include "save/save_snapshot.h"
#include "save/save_words.h"
#include "sexp/sexp_quote.h"

namespace {

constexpr std::string_view kHeader =
    ";; Gravel Storm save (docs/saves): the fields of the original's save, by name.\n";
// This string and the other Head strings end inside an opened form, so the function that appends
// one must also write the closing parenthesis. The two Comment strings open nothing.
constexpr std::string_view kStoryHead = "\n;; progress (src/story/story)\n(story";
constexpr std::string_view kPoolsHead =
    "\n;; (pool id primary alternate0..7): 0 not beaten, 1 beaten, -1 nobody there\n(pools";
constexpr std::string_view kRulesHead =
    "\n;; PC CONFIG's CHEATS (src/story/cheat_rules): tune-divisor 0 is free; a "
    "save without this form is retail\n(pc-rules";
constexpr std::string_view kGaragesHead =
    "\n;; garages and what the player owns (src/world/game_state)\n(garages";
constexpr std::string_view kItemsComment =
    "\n;; inventory slots in use, by index; the garages' numbers point here\n";
constexpr std::string_view kPilotHead =
    "\n;; the pilot, records, music player, options and button config\n(pilot";
constexpr std::string_view kRumbleComment =
    "\n;; today's RumbleContexts (the tournament is story's lineup): queues and rosters\n";

// A word of the table for 0..n-1, the number otherwise.
template <std::size_t N>
void append_word(std::string& out, const std::string_view (&words)[N], std::int64_t value)
{
    // The range is tested before the table is indexed. A value outside it is kept as a number
    // instead of being lost: with the eight pad buttons, 2 gives x and 9 gives 9.
    if (value >= 0 && value < std::int64_t(N))
        out += words[value];
    else
        save_append_int(out, value);
}

// " (key c1 c2 ..)": the codes before the first -1, at most `most`.
void append_code_list(std::string& out, std::string_view key, const std::int16_t* codes, int most)
{
    out += " (";
    out += key;
    // The bound is tested before the code is read, so a name that fills all its places without a
    // -1 is not read past its end. A name starting with -1 gives an empty list, such as " (name)".
    for (int i = 0; i < most && codes[i] != -1; ++i) {
        out += ' ';
        save_append_int(out, codes[i]);
    }
    out += ')';
}

// Counts 0 nothing, 1 the bare number, more as (index count).
void append_owned_counts(std::string& out, std::string_view key, const std::uint8_t* counts, int n)
{
    out += " (";
    out += key;
    // Each index is written with its entry, which is what lets zero counts be skipped. Counts 0,
    // 1, 3 under key k give " (k 1 (2 3))": one of item 1, three of item 2.
    for (int i = 0; i < n; ++i) {
        if (counts[i] == 0)
            continue;
        out += ' ';
        if (counts[i] == 1) {
            save_append_int(out, i);
        } else {
            out += '(';
            save_append_int(out, i);
            out += ' ';
            save_append_int(out, counts[i]);
            out += ')';
        }
    }
    out += ')';
}

// A slot holding a part is in use as the shops see it (a free slot has part -1): a part
// bought and not yet fitted, named or tuned has only its part to show and must be kept.
bool owned_slot_in_use(const OwnedPart& part)
{
    // With part -1, a slot is still written if it has a name, a garage or a tune other than 0. The
    // kind is not looked at, so a slot that differs from a free one by its kind alone is dropped.
    return part.part != -1 || !(part.name[0] == -1 && part.garage == -1 && part.tune == 0);
}

void write_story(std::string& out, const StoryProgress& story)
{
    out += kStoryHead;
    save_append_int_field(out, "day", story.day);
    save_append_int_field(out, "money", story.money);
    save_append_truth_field(out, "beaten", story.beaten != 0);
    save_append_int_field(out, "cycles", story.cycles);
    save_append_int_field(out, "days-played", story.days_played);
    save_append_int_field(out, "area-selected", story.area_selected);
    save_append_int_field(out, "map-spin-money", story.map_spin_money);
    out += "\n  (lineup";
    // The lineup is written whole, since an entry's place in the list is the one thing that tells
    // which entry it is.
    for (const std::int32_t entry : story.lineup) {
        out += ' ';
        save_append_int(out, entry);
    }
    out += ")\n  (events-done";
    for (int row = 0; row < StoryProgress::kEventWords * 32; ++row) {
        // Row r is bit r % 32 of word r / 32, so row 37 is bit 5 of word 1. Just the rows whose
        // bit is set are listed.
        if ((story.events_done[row / 32] >> (row % 32)) & 1u) {
            out += ' ';
            save_append_int(out, row);
        }
    }
    out += ")\n  (songs";
    for (int song = 0; song < StoryProgress::kSongs; ++song) {
        const std::uint8_t state = story.songs[song];
        // Songs in state 0 are left out, so each entry has to carry its song number: song 4 in
        // state 2 gives " (4 heard)".
        if (state == 0)
            continue;
        out += " (";
        save_append_int(out, song);
        out += ' ';
        append_word(out, kSaveSongStates, state);
        out += ')';
    }
    out += ")\n  (tournament-won";
    for (const std::uint8_t won : story.won_tournaments) {
        out += ' ';
        // The byte is written as a signed number, so a stored 255 goes out as -1.
        save_append_int(out, std::int8_t(won));
    }
    out += "))\n";
}

void write_pools(std::string& out, const StoryProgress& story)
{
    out += kPoolsHead;
    for (int pool = 0; pool < StoryProgress::kPoolRows; ++pool) {
        out += "\n  (pool ";
        save_append_int(out, pool);
        // The states are 8-bit integers and must go through save_append_int, which widens them.
        // Appending one straight to the string would add a character instead of digits.
        for (const std::int8_t state : story.pool_states[pool]) {
            out += ' ';
            save_append_int(out, state);
        }
        out += ')';
    }
    out += ")\n";
}

// A rule that is none of its choices is written as the retail one: the reader refuses
// any other value.
void append_choice(std::string& out, const SaveChoices& choices, std::int64_t value)
{
    // Both the value held and the value chosen are handed to save_fit_value, so a replaced rule
    // leaves a log line. For a value among the choices the two are equal and nothing is logged.
    const std::int64_t fitted = save_choice_holds(choices, value) ? value : choices.retail;
    save_append_int_field(out, choices.key, save_fit_value("pc-rules", choices.key, value, fitted));
}

void write_rules(std::string& out, const CheatRules& rules)
{
    out += kRulesHead;
    save_append_truth_field(out, "cheated", rules.cheated != 0);
    save_append_truth_field(out, "infinite-money", rules.infinite_money != 0);
    append_choice(out, kSaveTuneDivisors, rules.tune_divisor);
    // The cast to a signed byte comes before the check against the choices, so a stored 255 is
    // checked, and logged if refused, as -1.
    append_choice(out, kSaveShopDivisors, std::int8_t(rules.shop_divisor));
    append_choice(out, kSaveMoneyWon, rules.money_won);
    out += ")\n";
}

void write_pair(std::string& out, std::string_view key, const std::array<std::int16_t, 2>& pair)
{
    out += " (";
    out += key;
    out += ' ';
    save_append_int(out, pair[0]);
    out += ' ';
    save_append_int(out, pair[1]);
    out += ')';
}

// The part numbers are indices into the owned slots and go out unchanged, so they stay meaningful
// as long as write_item keeps the slot numbers too. The name is written even when it is empty,
// unlike an item's.
void write_build(std::string& out, const GarageBuild& build, int index)
{
    out += "(garage ";
    save_append_int(out, index);
    append_code_list(out, "name", build.name.data(), GarageBuild::kNameCodes);
    save_append_int_field(out, "body", build.body);
    save_append_int_field(out, "leg", build.leg);
    write_pair(out, "arm", build.arm);
    write_pair(out, "back", build.back);
    save_append_int_field(out, "chip", build.chip);
    out += " (option";
    for (const std::int16_t slot : build.option) {
        out += ' ';
        save_append_int(out, slot);
    }
    out += ')';
    save_append_int_field(out, "color", build.color);
    save_append_int_field(out, "sticker", build.sticker);
    out += ")\n";
}

// The index is the slot's own place, not a running count. With slots 0 and 5 in use the text holds
// item 0 and item 5; closing the gap would make the garages point at the wrong parts.
void write_item(std::string& out, const OwnedPart& part, int index)
{
    out += "(item ";
    save_append_int(out, index);
    out += " (kind ";
    append_word(out, kSavePartKinds, part.kind);
    out += ") (part ";
    save_append_int(out, part.part);
    out += ')';
    save_append_int_field(out, "tune", part.tune);
    save_append_int_field(out, "garage", part.garage);
    // A first code of -1 means the part has no name, and the whole field is then left out.
    if (part.name[0] != -1)
        append_code_list(out, "name", part.name.data(), OwnedPart::kNameCodes);
    out += ")\n";
}

void write_word_field(std::string& out, std::string_view key, const std::string_view (&words)[2],
                      std::int32_t value)
{
    out += " (";
    out += key;
    out += ' ';
    append_word(out, words, value);
    out += ')';
}

} // namespace

std::int64_t save_fit_value(std::string_view form, std::string_view key, std::int64_t value,
                            std::int64_t fitted)
{
    // The form and key serve the message alone. A string_view need not end in a zero byte, so each
    // is printed with an explicit length, which printf formats require to be an int.
    if (fitted != value)
        SDL_Log("save: %.*s %.*s %lld can't be read back, written as %lld", int(form.size()), form.data(),
                int(key.size()), key.data(), static_cast<long long>(value), static_cast<long long>(fitted));
    return fitted;
}

void save_append_int(std::string& out, std::int64_t value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits and its error code needs no test. to_chars writes no terminator, hence the
    // append up to result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void save_append_int_field(std::string& out, std::string_view key, std::int64_t value)
{
    out += " (";
    out += key;
    out += ' ';
    save_append_int(out, value);
    out += ')';
}

void save_append_truth_field(std::string& out, std::string_view key, bool value)
{
    out += " (";
    out += key;
    out += value ? " true)" : " false)";
}

// The caller must pass ten readable values. Unlike a code list this does not stop at -1, so each
// value keeps its place.
void save_append_ten_i16(std::string& out, std::string_view key, const std::int16_t* values)
{
    out += " (";
    out += key;
    for (int i = 0; i < 10; ++i) {
        out += ' ';
        save_append_int(out, values[i]);
    }
    out += ')';
}

std::string save_time_text(std::int64_t time)
{
    std::tm broken{};
    // Where time_t is narrower than 64 bits this cast can change the value; comparing it back with
    // the argument catches that.
    const std::time_t t = static_cast<std::time_t>(time);
    char text[32];
    // A year gmtime cannot hold leaves no record to format: write the epoch instead.
    if (static_cast<std::int64_t>(t) != time || gmtime_r(&t, &broken) == nullptr)
        return "1970-01-01T00:00:00Z";
    // A four-digit year gives 20 characters and a ten-digit one 26, both within the buffer.
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // buffer is not used in that case.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &broken);
    if (n == 0)
        return "1970-01-01T00:00:00Z";
    return std::string(text, n);
}

void save_write_garages(std::string& out, const Garages& garages)
{
    out += kGaragesHead;
    save_append_int_field(out, "selected", garages.selected);
    out += " (unlocked";
    for (int bit = 0; bit < 32; ++bit) {
        // Bit b stands for number b: an unlocked value of 5 has bits 0 and 2 set and gives "
        // (unlocked 0 2)".
        if ((garages.unlocked >> bit) & 1u) {
            out += ' ';
            save_append_int(out, bit);
        }
    }
    out += ")\n ";
    append_owned_counts(out, "colors-owned", garages.colors_owned.data(), Garages::kColors);
    out += "\n ";
    append_owned_counts(out, "stickers-owned", garages.stickers_owned.data(), Garages::kStickers);
    // The garages form is closed here, so the garage and item forms that follow are its siblings
    // at the top level and not its children.
    out += ")\n";
    for (int g = 0; g < Garages::kBuilds; ++g)
        write_build(out, garages.builds[std::size_t(g)], g);
    out += kItemsComment;
    for (int slot = 0; slot < kOwnedPartSlotCount; ++slot) {
        const OwnedPart& part = garages.owned[std::size_t(slot)];
        if (owned_slot_in_use(part))
            write_item(out, part, slot);
    }
}

// Writes five top-level forms, each closed before the next is opened. The line breaks inside a
// form are for the human reader and each is followed by a space, so the layout stays indented.
void save_write_pilot(std::string& out, const PilotProfile& profile, const GameOptions& options)
{
    out += kPilotHead;
    append_code_list(out, "name", profile.pilot_name.data(), PilotProfile::kNameCodes);
    out += ")\n(records";
    save_append_int_field(out, "total-earned", profile.total_earned);
    save_append_int_field(out, "best-payout", profile.best_payout);
    save_append_int_field(out, "battles", profile.battles);
    save_append_int_field(out, "wins", profile.wins);
    save_append_int_field(out, "kills", profile.kills);
    save_append_int_field(out, "drones-shot-down", profile.drones_shot_down);
    out += "\n ";
    save_append_int_field(out, "play-time", profile.play_time);
    save_append_int_field(out, "longest-battle", profile.longest_battle);
    save_append_int_field(out, "shortest-battle", profile.shortest_battle);
    save_append_int_field(out, "saves", profile.saves);
    out += "\n ";
    save_append_int_field(out, "enemy-weapons-destroyed", profile.enemy_weapons_destroyed);
    save_append_int_field(out, "weapons-destroyed", profile.weapons_destroyed);
    save_append_int_field(out, "play-clock", profile.play_clock);
    out += ")\n";

    const MusicState& music = profile.music;
    out += "(music";
    save_append_int_field(out, "selected", music.selected);
    save_append_truth_field(out, "random", music.random != 0);
    save_append_ten_i16(out, "sonic-amp-stock", music.sonic_amp_stock.data());
    for (int k = 0; k < MusicState::kPlaylists; ++k) {
        out += "\n  (playlist ";
        save_append_int(out, k);
        append_code_list(out, "name", music.names[std::size_t(k)].data(), MusicState::kNameCodes);
        out += " (songs";
        const auto& slots = music.playlists[std::size_t(k)];
        // Ends up one past the last slot that is not -1, so trailing empty slots are dropped while
        // gaps stay. Slots 7, -1, 9, -1 are written as 7 -1 9; stopping at the first -1, as names
        // do, would lose the 9.
        int used = 0;
        for (int i = 0; i < MusicState::kSlots; ++i) {
            if (slots[std::size_t(i)] != -1)
                used = i + 1;
        }
        for (int i = 0; i < used; ++i) {
            out += ' ';
            save_append_int(out, slots[std::size_t(i)]);
        }
        out += "))";
    }
    out += ")\n";

    out += "(options";
    save_append_int_field(out, "music-volume", options.music_volume);
    save_append_int_field(out, "se-volume", options.effects_volume);
    out += " (screen-shift ";
    save_append_int(out, options.screen_adjust_x);
    out += ' ';
    save_append_int(out, options.screen_adjust_y);
    out += ')';
    save_append_int_field(out, "vibration", options.vibration);
    save_append_int_field(out, "flag-31", options.flag_31);
    // This value comes from the profile, although it stands in the options form.
    save_append_int_field(out, "camera-view", profile.camera_view);
    out += ")\n";

    const PlayerButtons& buttons = profile.buttons;
    out += "(buttons";
    write_word_field(out, "control", kSaveControlWords, buttons.control);
    write_word_field(out, "view-change", kSaveViewWords, buttons.view_change);
    save_append_int_field(out, "beginner", buttons.beginner);
    out += "\n ";
    // The action's word is the key, so kSaveActions and the buttons array must keep the same
    // order. A value of 4 in place 0 gives " (arm-a left-trigger)".
    for (int a = 0; a < 8; ++a) {
        out += " (";
        out += kSaveActions[a];
        out += ' ';
        append_word(out, kSavePadButtons, buttons.buttons[a]);
        out += ')';
    }
    out += ")\n";
}

std::string save_serialise(const SaveSnapshot& snapshot)
{
    std::string out;
    // Reserving cuts down on reallocation while the text grows; it is no limit on the length.
    out.reserve(64 * 1024);
    out += kHeader;
    // The version and time have a small form of their own, closed before the story starts. The
    // time is a quoted string, unlike the bare numbers and words of the other fields here.
    out += "(save";
    save_append_int_field(out, "version", 1);
    out += " (written ";
    bsexp::sexp_append_quoted(out, save_time_text(snapshot.written));
    out += "))\n";
    write_story(out, snapshot.story);
    write_pools(out, snapshot.story);
    // The rules live inside the story progress but get their own top-level form, after the pools.
    write_rules(out, snapshot.story.rules);
    save_write_garages(out, snapshot.garages);
    save_write_pilot(out, snapshot.profile, snapshot.options);
    out += kRumbleComment;
    for (int k = 0; k < SaveSnapshot::kContexts; ++k)
        save_write_rumble(out, snapshot.rumble[std::size_t(k)], k);
    return out;
}
