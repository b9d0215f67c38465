/*
 * Checks that the table of screens, the state ids, the states file and the exit tables agree with
 * one another. The helpers build a complete states file as text, apply it and collect the
 * warnings, and the tests spoil that text in small ways to see which line each fault gives. The
 * last test enters states for real and looks at the record each entry begins with.
 */
#include "frontend/screen_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/exit_tables.h"
#include "frontend/front_end.h"
#include "frontend/options_harness.h"
#include "frontend/states_table.h"
#include "sexp/sexp_parser.h"

namespace {

// The named states as the states table names them; 48 to 157 are talk_30 to talk_9d.
const std::vector<std::pair<StateId, const char*>> kNamedStates = {
    {StateId::kAdjust, "adjust"},
    {StateId::kAttractDemo, "attract_demo"},
    {StateId::kAttractMovie, "attract_movie"},
    {StateId::kAreaSelect, "area_select"},
    {StateId::kAssemble, "assemble"},
    {StateId::kReplay, "replay"},
    {StateId::kBattle, "battle"},
    {StateId::kUnusedBattle, "unused_battle"},
    {StateId::kClubWired, "club_wired"},
    {StateId::kRecordsCheck, "records_check"},
    {StateId::kEndingData, "ending_data"},
    {StateId::kEnding, "ending"},
    {StateId::kSecretMovies, "secret_movies"},
    {StateId::kGarage, "garage"},
    {StateId::kHangar, "hangar"},
    {StateId::kWildMachines, "wild_machines"},
    {StateId::kKeyConfig, "key_config"},
    {StateId::kSaveLoad, "save_load"},
    {StateId::kLogo, "logo"},
    {StateId::kPepperTalk, "pepper_talk"},
    {StateId::kSonicAmp, "sonic_amp"},
    {StateId::kTitle, "title"},
    {StateId::kNameEntry, "name_entry"},
    {StateId::kNetLobby, "net_lobby"},
    {StateId::kDayAdvance, "day_advance"},
    {StateId::kOpeningMovie, "opening_movie"},
    {StateId::kOptions, "options"},
    {StateId::kPlusTech, "plus_tech"},
    {StateId::kNewGame, "new_game"},
    {StateId::kRecord, "record"},
    {StateId::kResult, "result"},
    {StateId::kSaveMenu, "save_menu"},
    {StateId::kSchedule, "schedule"},
    {StateId::kMediaPlaylist, "media_playlist"},
    {StateId::kDealer, "dealer"},
    {StateId::kSoundConfig, "sound_config"},
    {StateId::kSpecGantrek, "spec_gantrek"},
    {StateId::kCredits, "credits"},
    {StateId::kStockModule, "stock_module"},
    {StateId::kSystem, "system"},
    {StateId::kTitleReturn, "title_return"},
    {StateId::kTownMap, "town_map"},
    {StateId::kFreePlay, "free_play"},
    {StateId::kKeepSv, "keep_sv"},
    {StateId::kVsAreaSelect, "vs_area_select"},
    {StateId::kSoundLogo, "sound_logo"},
    {StateId::kSaveFiles, "save_files"},
    {StateId::kTestDrive, "test_drive"},
    {StateId::kTalkFirst, "talk_30"},
    {StateId::kTalkLast, "talk_9d"},
    {StateId::kVantorelLogo, "vantorel_logo"},
    {StateId::kNone, "none"},
    {StateId::kPcConfig, "pc_config"},
};

// Talk states are named by their id in hex: 48 is 0x30 and becomes talk_30, 157 becomes talk_9d.
std::string talk_name(int id)
{
    char name[16];
    std::snprintf(name, sizeof name, "talk_%02x", unsigned(id));
    return name;
}

// A states table with one form for every id, the talk states named by their id, but for
// the id left out.
std::string full_states_text(int left_out = -1)
{
    std::vector<std::string> names(static_cast<std::size_t>(kStateIdCount));
    for (const auto& [id, name] : kNamedStates)
        names[std::size_t(id)] = name;
    // Runs after the named states and covers both ends of the talk range, writing the same names
    // there as the list does.
    for (int id = state_number(StateId::kTalkFirst); id <= state_number(StateId::kTalkLast); ++id)
        names[std::size_t(id)] = talk_name(id);
    std::string text = "(boot (id 18))\n";
    // The default left_out of -1 equals no id, so calling without an argument gives the complete
    // table.
    for (int id = 0; id < kStateIdCount; ++id) {
        if (id != left_out)
            text += "(state (id " + std::to_string(id) + ") (name " + names[std::size_t(id)] + "))\n";
    }
    return text;
}

// For tests that look at the resulting states. Ids without a form in the text keep the defaults.
std::array<StateInfo, kFrontEndStateCount> states_from_text(const std::string& text)
{
    std::array<StateInfo, kFrontEndStateCount> states{};
    states_table_apply(bsexp::sexp_parse_text(text), states);
    return states;
}

std::vector<std::string> warnings_of(const std::string& text)
{
    std::array<StateInfo, kFrontEndStateCount> states{};
    // The rows go to the warnings along with the filled states, because a state with no row and a
    // row with no name are reported differently.
    const StateRows rows = states_table_apply(bsexp::sexp_parse_text(text), states);
    return states_table_warnings(states, rows);
}

TEST(ScreenTable, EveryStateIdHasItsRow)
{
    const auto& table = screen_table();
    // Stops the test before the loop if the size is off, since the loop indexes the table by id.
    ASSERT_EQ(std::int32_t(table.size()), kStateIdCount);
    for (std::int32_t id = 0; id < kStateIdCount; ++id) {
        const ScreenRow& row = table[std::size_t(id)];
        // The table is looked up by position, so a row out of order would run another state's
        // screen.
        EXPECT_EQ(state_number(row.id), id);
        // Compares addresses: screen_row must hand out the table's own row, not an equal one from
        // elsewhere.
        EXPECT_EQ(&screen_row(id), &row) << id;
        ASSERT_NE(row.name, nullptr) << id;
        EXPECT_NE(std::string(row.name), "") << id;
        // All four functions are required of every row, including those of states that have little
        // to do.
        EXPECT_NE(row.enter, nullptr) << row.name;
        EXPECT_NE(row.update, nullptr) << row.name;
        EXPECT_NE(row.leave, nullptr) << row.name;
        EXPECT_NE(row.fresh_record, nullptr) << row.name;
    }
}

TEST(ScreenTable, TheEnumAndTheStatesTableAgree)
{
    for (const auto& [id, name] : kNamedStates)
        EXPECT_STREQ(screen_row(state_number(id)).name, name);
    // Here the expected name is a std::string, so this compares text, as the string check above
    // does for two C strings.
    for (int id = state_number(StateId::kTalkFirst); id <= state_number(StateId::kTalkLast); ++id)
        EXPECT_EQ(screen_row(id).name, talk_name(id));

    // A complete file with matching names must give no line at all, which is the baseline for the
    // warning cases below.
    EXPECT_EQ(warnings_of(full_states_text()), std::vector<std::string>{});
}

// Whatever exit a screen sets, the tables lead to a state that has a row, or nowhere.
TEST(ScreenTable, EveryRowsExitsNameExistingStates)
{
    // Without a help caller, and with one (the help talks' 159 then goes back to the menu).
    for (const std::int32_t help_caller : {0, state_number(StateId::kOptions)}) {
        for (std::int32_t state = 0; state < kStateIdCount; ++state) {
            // An exit of -1 means that none is set, so it must be ignored in every state.
            EXPECT_EQ(exit_table_next(state, -1, help_caller), kExitIgnored) << state;
            // Tries far-off exit numbers as well as used ones, so an index beyond a state's own
            // list must be answered without leaving the range of ids.
            for (std::int32_t exit_index = 0; exit_index < kStateIdCount; ++exit_index) {
                const std::int32_t next = exit_table_next(state, exit_index, help_caller);
                // An ignored exit leads nowhere, so there is no target to check.
                if (next == kExitIgnored)
                    continue;
                EXPECT_GE(next, 0) << screen_row(state).name << " exit " << exit_index;
                EXPECT_LT(next, kStateIdCount) << screen_row(state).name << " exit " << exit_index;
            }
        }
    }
}

// A row missing, a row with only its id and a row named otherwise each give one line, and
// the screens still go by the id.
TEST(ScreenTable, EachStateAmissGivesOneWarning)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    std::string renamed = full_states_text();
    // The count is the length of the text searched for, 13 here and 17 in the two below, and must
    // change with it. The search includes the opening \"(name \" so that unused_battle, which also
    // ends in battle, is not matched.
    renamed.replace(renamed.find("(name battle)"), 13, "(name fight)");
    std::string bare = full_states_text();
    // Takes out the name with the space before it and leaves (state (id 23)), a row with nothing
    // but its id. The warning writes that id in hex, 0x17.
    bare.replace(bare.find(" (name net_lobby)"), 17, "");
    // Two faults in one text: state 6 is missing and state 8 has another name. The lines are
    // expected in order of id.
    std::string two = full_states_text(6);
    two.replace(two.find("(name club_wired)"), 17, "(name club)");
    const Case cases[] = {
        {full_states_text(6),
         {"front end: tables/states.sexp has no state 0x6 (battle); it takes the defaults"}},
        {full_states_text(0x9d),
         {"front end: tables/states.sexp has no state 0x9d (talk_9d); it takes the defaults"}},
        {renamed,
         {"front end: tables/states.sexp names state 0x6 \"fight\", the screens know it as \"battle\""}},
        {bare, {"front end: tables/states.sexp gives state 0x17 (net_lobby) no name"}},
        {two,
         {"front end: tables/states.sexp has no state 0x6 (battle); it takes the defaults",
          "front end: tables/states.sexp names state 0x8 \"club\", the screens know it as \"club_wired\""}},
        // The program's own state needs no row: the reader names it.
        {full_states_text(160), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(warnings_of(c.text), c.lines);
    const auto states = states_from_text(full_states_text(6));
    // The missing row's name stays empty and is not filled in from the screen table, although the
    // warning does use the screen's name.
    EXPECT_EQ(states[6].name, "");
    EXPECT_EQ(states[6].cadence, 60) << "the defaults";
    EXPECT_EQ(states[6].restart, 40);
}

TEST(ScreenTable, AnEntryStartsFromTheRowsRecord)
{
    frontend_test::OptionsHarness h;
    enter_front_end_state(h.front_end, h.ui, state_number(StateId::kBattle));
    EXPECT_TRUE(std::holds_alternative<BattleScreen>(h.front_end.screen));
    // Leaves a mark in the record, so that the second entry into the same state shows whether it
    // was replaced.
    std::get<BattleScreen>(h.front_end.screen).result = 3;
    enter_front_end_state(h.front_end, h.ui, state_number(StateId::kBattle));
    EXPECT_EQ(std::get<BattleScreen>(h.front_end.screen).result, 0) << "a re-entry starts afresh";
    enter_front_end_state(h.front_end, h.ui, state_number(StateId::kTitle));
    EXPECT_TRUE(std::holds_alternative<TitleScreen>(h.front_end.screen));
    // The state left is recorded on entry, here battle, before title.
    EXPECT_EQ(h.front_end.previous_state, state_number(StateId::kBattle));
    EXPECT_TRUE(h.front_end.entered);
}

} // namespace
