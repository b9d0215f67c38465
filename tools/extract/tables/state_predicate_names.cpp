#include "extract/tables/state_predicate_names.h"

#include <array>
#include <cstdio>
#include <string>

namespace extract {

namespace {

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
    const std::uint32_t number = static_cast<std::uint32_t>(state);
    if (number < kAppStateFixedNames.size())
        return kAppStateFixedNames[number];
    if (number <= 157) {
        char text[16];
        std::snprintf(text, sizeof text, "talk_%02x", static_cast<unsigned>(number));
        return text;
    }
    if (number == 158)
        return "vantorel_logo";
    if (number == 159)
        return "none";
    return "unknown";
}

std::string event_predicate_names(std::int32_t slot)
{
    static constexpr std::array<int, 10> story_steps = {1, 3, 6, 9, 12, 15, 18, 21, 24, 27};
    switch (slot) {
    case 0:
        return "rule_1_to_4";
    case 9:
    case 10:
    case 11:
        return "area" + std::to_string(slot - 9) + "_ranker_today";
    case 12:
        return "ranker_bout_won";
    case 13:
        return "ranker_bout_unwon";
    case 14:
        return "ranker_bout_unwon_any";
    case 29:
        return "rule_23";
    case 30:
        return "class_wins_changed";
    case 31:
        return "songs_ge_78";
    case 50:
        return "never";
    case 75:
        return "none";
    default:
        break;
    }
    if (slot >= 19 && slot <= 28)
        return "story_ge_" + std::to_string(story_steps[static_cast<std::size_t>(slot - 19)]);
    if (slot >= 51 && slot <= 74) {
        const int k = slot - 51;
        static constexpr std::array<int, 3> classes = {0, 2, 1};
        return "class" + std::to_string(classes[static_cast<std::size_t>(k / 8)]) + "_wins_ge_" +
               std::to_string(1 + k % 8);
    }
    return "always";
}

} // namespace extract
