/*
 * Turns any application state number into the name the table writers print beside it, from a fixed
 * list for the low numbers and by formatting or single tests for the rest.
 */
#include "extract/tables/app_state_names.h"

#include <array>
#include <cstdio>

namespace extract {

namespace {

// The position is the state number, so the order must stay: battle is 6 and title is 21. With one
// entry too few, the last slot would be a null pointer.
constexpr std::array<const char*, 48> kAppStateFixedNames = {
    "adjust",        "attract_demo",  "attract_movie",  "area_select",    "assemble",     "replay",
    "battle",        "unused_battle", "club_wired",     "records_check",  "ending_data",  "ending",
    "secret_movies", "garage",        "hangar",         "wild_machines",  "key_config",   "save_load",
    "logo",          "pepper_talk",   "sonic_amp",      "title",          "name_entry",   "net_lobby",
    "day_advance",   "opening_movie", "options",        "plus_tech",      "new_game",     "record",
    "result",        "save_menu",     "schedule",       "media_playlist", "dealer",       "sound_config",
    "spec_gantrek",  "credits",       "stock_module",   "system",         "title_return", "town_map",
    "free_play",     "keep_sv",       "vs_area_select", "sound_logo",     "save_files",   "test_drive",
};

} // namespace

std::string app_state_name(std::int32_t state)
{
    // As unsigned, a negative state becomes huge and falls through every test: -1 turns into
    // 4294967295, thus "unknown".
    const std::uint32_t number = static_cast<std::uint32_t>(state);
    if (number < kAppStateFixedNames.size())
        return kAppStateFixedNames[number];
    if (number <= 157) {
        char text[16];
        // The number is spelled in hex: state 48 gives talk_30 and state 157 gives talk_9d.
        std::snprintf(text, sizeof text, "talk_%02x", static_cast<unsigned>(number));
        return text;
    }
    if (number == 158)
        return "vantorel_logo";
    if (number == 159)
        return "none";
    return "unknown";
}

} // namespace extract
