/*
 * Builds the states table from six parallel arrays in the executable, each holding one word per
 * state. A boot row goes first, then a loop over the state numbers gathers each state's words into
 * one row. The finished table goes to write_table_file, whose result is returned. Words that refer
 * to a state, the boot and restart ones, are paired with the name app_state_name gives them.
 */
#include "extract/tables/app_state_table.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "extract/tables/state_predicate_names.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::int32_t kAppStateCount = 160;
constexpr std::uint32_t kAppStateCadence = 0x2559c8;
// The first arrays lie end to end: 160 words of 4 bytes are 0x280 bytes, and 0x2559c8 + 0x280 is
// this address.
constexpr std::uint32_t kAppStatePauseAllowed = 0x255c48;
constexpr std::uint32_t kAppStateRestart = 0x255ec8;
constexpr std::uint32_t kAppStateMusic = 0x256148;
// The lost-pad and entry arrays stop at state 158; the lost-pad array's next word is the
// boot state.
constexpr std::uint32_t kAppStatePadPause = 0x2563c8;
// The 159 lost-pad words take 0x27c bytes, and 0x2563c8 + 0x27c is this address.
constexpr std::uint32_t kAppStateBoot = 0x256644;
constexpr std::uint32_t kAppStateEntry = 0x256650;

std::int32_t app_state_i32(const XbeImage& xbe, std::uint32_t array, std::int32_t state)
{
    // State 21 of the cadence array is read at 0x2559c8 + 84 = 0x255a1c. The state is not checked
    // here, so the caller keeps it within the array's length.
    return xbe_read_i32(xbe, array + 4 * static_cast<std::uint32_t>(state));
}

} // namespace

bool write_app_state_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "states";
    table.source = "frame_cadence_table, state_pause_allowed, app_state_restart_table, state_music, "
                   "state_pad_pause, app_state_entry_table";
    table.va = kAppStateCadence;
    // Counts the state rows alone; the boot row added below comes on top of them.
    table.row_count = kAppStateCount;
    table.comments = {
        "state: one row per application state; the numbers are the game's own, as triggers, "
        "music, cadence and the help menu refer to them",
        "cadence: updates a second (60 menus, 30 battle); pause_allowed: 1 lets start pause the "
        "state; restart: the state a hard reset goes to",
        "music: row of tables/music_files.sexp, -1 for none; pad_pause: 0 means a lost pad does "
        "not pause the state; entry: address of the state's entry code",
        "boot: the state the game starts in",
    };

    const std::int32_t boot = xbe_read_i32(xbe, kAppStateBoot);
    table_add_row(table, {"boot", {concat_name_number_label("state", boot, app_state_name(boot))}, ""});

    for (std::int32_t i = 0; i < kAppStateCount; ++i) {
        TableRow row{"state", {}, ""};
        row.fields.push_back(concat_name_number("id", i));
        row.fields.push_back(concat_strings("name", app_state_name(i)));
        row.fields.push_back(concat_name_number("cadence", app_state_i32(xbe, kAppStateCadence, i)));
        row.fields.push_back(
            concat_name_number("pause_allowed", app_state_i32(xbe, kAppStatePauseAllowed, i)));
        // The raw word goes in along with its name, so a number that is no state is still passed
        // on, labelled "unknown".
        const std::int32_t restart = app_state_i32(xbe, kAppStateRestart, i);
        row.fields.push_back(concat_name_number_label("restart", restart, app_state_name(restart)));
        row.fields.push_back(concat_name_number("music", app_state_i32(xbe, kAppStateMusic, i)));
        // State 159 has no word in the next two arrays: reading pad_pause for it would return the
        // boot state. Its row therefore ends after music.
        if (i != kAppStateCount - 1) {
            row.fields.push_back(concat_name_number("pad_pause", app_state_i32(xbe, kAppStatePadPause, i)));
            char entry[16];
            std::snprintf(
                entry, sizeof entry, "0x%x",
                static_cast<unsigned>(xbe_read_u32(xbe, kAppStateEntry + 4 * static_cast<std::uint32_t>(i))));
            row.fields.push_back(concat_strings("entry", entry));
        }
        table_add_row(table, row);
    }
    return write_table_file(context, table);
}

} // namespace extract
