/*
 * Builds, at compile time, one array that maps a state number to the functions and starting record
 * of its screen. The hand-written rows are placed by id, then the talk states are filled in by a
 * loop, and a static assertion refuses the build if an id has no row. Lookup is therefore plain
 * indexing, with no search and no start-up work. Generated names must exist before the table,
 * since its rows keep pointers into them. To give a fallback state its own screen, replace its row
 * in the list; nothing else here has to change.
 */
#include "frontend/screen_table.h"

#include "frontend/area_select/area_select_screen.h"
#include "frontend/boot/attract_demo.h"
#include "frontend/boot/logo_screen.h"
#include "frontend/boot/movie_screen.h"
#include "frontend/boot/story_movie.h"
#include "frontend/fallback_screen.h"
#include "frontend/fight/battle_state_screen.h"
#include "frontend/fight/ending_data.h"
#include "frontend/fight/free_play.h"
#include "frontend/fight/replay_screen.h"
#include "frontend/fight/test_drive.h"
#include "frontend/garage/garage_menu_screen.h"
#include "frontend/garage/garage_screen.h"
#include "frontend/garage/machine_sheet_screen.h"
#include "frontend/garage/media_screen.h"
#include "frontend/garage/name_entry_state.h"
#include "frontend/garage/stock_screen.h"
#include "frontend/hangar/hangar_screen.h"
#include "frontend/options/key_config.h"
#include "frontend/options/options_menu.h"
#include "frontend/options/screen_adjust.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/pc_config/pc_config_screen.h"
#include "frontend/records/records_screen.h"
#include "frontend/result/result_screen.h"
#include "frontend/save/save_menu.h"
#include "frontend/schedule/schedule_screen.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/plus_tech_screen.h"
#include "frontend/shops/sonic_amp_screen.h"
#include "frontend/shops/wild_machines_screen.h"
#include "frontend/system/save_load_screen.h"
#include "frontend/system/system_menu.h"
#include "frontend/talk_state.h"
#include "frontend/title/title_screen.h"
#include "frontend/town/club_screen.h"
#include "frontend/town/day_advance.h"
#include "frontend/town/help_menu_screen.h"
#include "frontend/town/town_map_screen.h"
#include "frontend/versus/keep_sv_screen.h"
#include "frontend/versus/vs_area_select_screen.h"

// A screen is one file and one row here. A state without a screen of its own yet has the
// fallback row: it shows a notice and goes on with any button.

namespace {

// Both ends of the talk range are included, hence the + 1: a range from 10 to 12 would hold three
// states.
constexpr std::int32_t kTalkCount = state_number(StateId::kTalkLast) - state_number(StateId::kTalkFirst) + 1;
constexpr std::size_t kTalkNameSize = 8; // "talk_" and two hexadecimal digits

// Names live in this namespace-scope array because the table keeps bare pointers to them. Static
// storage lets those pointers stay valid for the whole run and be used in a constant expression; a
// local array inside make_screen_table could do neither.
constexpr std::array<std::array<char, kTalkNameSize>, kTalkCount> kTalkNames = [] {
    constexpr const char* digits = "0123456789abcdef";
    std::array<std::array<char, kTalkNameSize>, kTalkCount> names{};
    for (std::int32_t i = 0; i < kTalkCount; ++i) {
        const std::int32_t id = state_number(StateId::kTalkFirst) + i;
        // The high four bits choose the first digit and the low four the second, so id 42 becomes
        // "talk_2a" (42 >> 4 is 2, 42 & 15 is 10). This holds for ids up to 255; a larger one
        // would index past the digits and stop the compile.
        names[std::size_t(i)] = {'t', 'a', 'l', 'k', '_', digits[id >> 4], digits[id & 15], '\0'};
    }
    return names;
}();

// Gives every record type a maker with the same signature, so that a row can hold it as a plain
// function pointer. Part{} starts from the type's own defaults, and the return converts it to
// ScreenRecord, which must accept that type.
template <class Part>
ScreenRecord fresh_screen()
{
    return Part{};
}

// The entries of the states that only note where they came from, and the leaves of the
// states without one, are the state machine's.
void handled_by_the_state_machine(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

// Only the id and name vary between fallback rows. The maker must stay FallbackScreen here, as the
// three shared operations are paired with that record.
constexpr ScreenRow fallback(StateId id, const char* name)
{
    return {id,
            name,
            unknown_state_enter,
            unknown_state_update,
            fallback_screen_leave,
            fresh_screen<FallbackScreen>};
}

// Runs entirely during compilation, because its result initialises a constexpr object. A row whose
// id lies outside the array is thus a compile error and not a stray write.
constexpr std::array<ScreenRow, kStateIdCount> make_screen_table()
{
    // The order of these rows is free, since each is stored by its id. The order inside a row is
    // not: enter, update and leave have the same pointer type, so swapping two of them still
    // compiles. States may share operations and record types: free play and test drive leave
    // through battle_state_leave, as the battle does, and use the same BattleScreen. A change to a
    // shared function reaches all the states that name it.
    const ScreenRow rows[] = {
        {StateId::kAdjust, "adjust", adjust_enter, adjust_update, adjust_leave, fresh_screen<AdjustScreen>},
        {StateId::kAttractDemo, "attract_demo", attract_demo_enter, attract_demo_update, attract_demo_leave,
         fresh_screen<AttractScreen>},
        {StateId::kAttractMovie, "attract_movie", boot_movie_enter, movie_state_update, movie_state_leave,
         fresh_screen<MovieScreen>},
        {StateId::kAreaSelect, "area_select", area_select_enter, area_select_update, area_select_leave,
         fresh_screen<AreaSelectScreen>},
        {StateId::kAssemble, "assemble", garage_enter, garage_update, garage_leave,
         fresh_screen<GarageScreen>},
        {StateId::kReplay, "replay", replay_screen_enter, replay_screen_update, replay_screen_leave,
         fresh_screen<ReplayScreen>},
        {StateId::kBattle, "battle", battle_state_enter, battle_pause_update, battle_state_leave,
         fresh_screen<BattleScreen>},
        fallback(StateId::kUnusedBattle, "unused_battle"),
        {StateId::kClubWired, "club_wired", club_wired_enter, club_wired_update, club_wired_leave,
         fresh_screen<ClubScreen>},
        {StateId::kRecordsCheck, "records_check", handled_by_the_state_machine, records_check_update,
         handled_by_the_state_machine, fresh_screen<SaveLoadScreen>},
        {StateId::kEndingData, "ending_data", ending_data_enter, ending_data_update, ending_data_leave,
         fresh_screen<EndingScreen>},
        {StateId::kEnding, "ending", story_movie_enter, story_movie_update, story_movie_leave,
         fresh_screen<MovieScreen>},
        {StateId::kSecretMovies, "secret_movies", story_movie_enter, story_movie_update, story_movie_leave,
         fresh_screen<MovieScreen>},
        {StateId::kGarage, "garage", garage_menu_enter, garage_menu_update, garage_menu_leave,
         fresh_screen<GarageMenuScreen>},
        {StateId::kHangar, "hangar", hangar_enter, hangar_screen_update, hangar_leave,
         fresh_screen<HangarScreen>},
        {StateId::kWildMachines, "wild_machines", wild_machines_enter, wild_machines_update,
         wild_machines_leave, fresh_screen<WildMachinesScreen>},
        {StateId::kKeyConfig, "key_config", handled_by_the_state_machine, key_config_update, key_config_leave,
         fresh_screen<KeyConfigScreen>},
        {StateId::kSaveLoad, "save_load", handled_by_the_state_machine, save_load_update, save_load_leave,
         fresh_screen<SaveLoadScreen>},
        {StateId::kLogo, "logo", logo_enter, logo_update, logo_leave, fresh_screen<LogoScreen>},
        {StateId::kPepperTalk, "pepper_talk", pepper_talk_enter, pepper_talk_update, pepper_talk_leave,
         fresh_screen<HelpMenuScreen>},
        {StateId::kSonicAmp, "sonic_amp", sonic_amp_enter, sonic_amp_update, sonic_amp_leave,
         fresh_screen<SonicAmpScreen>},
        {StateId::kTitle, "title", title_enter, title_update, title_leave, fresh_screen<TitleScreen>},
        {StateId::kNameEntry, "name_entry", name_entry_enter, name_entry_update, name_entry_leave,
         fresh_screen<NameEntryScreen>},
        fallback(StateId::kNetLobby, "net_lobby"),
        {StateId::kDayAdvance, "day_advance", day_advance_enter, day_advance_update, day_advance_leave,
         fresh_screen<DayAdvanceScreen>},
        {StateId::kOpeningMovie, "opening_movie", boot_movie_enter, movie_state_update, movie_state_leave,
         fresh_screen<MovieScreen>},
        {StateId::kOptions, "options", options_enter, options_update, options_leave,
         fresh_screen<OptionsMenuScreen>},
        {StateId::kPlusTech, "plus_tech", plus_tech_enter, plus_tech_update, plus_tech_leave,
         fresh_screen<PlusTechScreen>},
        fallback(StateId::kNewGame, "new_game"),
        {StateId::kRecord, "record", records_enter, records_update, records_leave,
         fresh_screen<RecordsScreen>},
        {StateId::kResult, "result", result_enter, result_update, result_leave, fresh_screen<ResultScreen>},
        {StateId::kSaveMenu, "save_menu", save_menu_enter, save_menu_update, save_menu_leave,
         fresh_screen<SaveMenuScreen>},
        {StateId::kSchedule, "schedule", schedule_enter, schedule_screen_update, schedule_leave,
         fresh_screen<ScheduleScreen>},
        {StateId::kMediaPlaylist, "media_playlist", media_enter, media_update, media_leave,
         fresh_screen<MediaScreen>},
        {StateId::kDealer, "dealer", dealer_enter, dealer_update, dealer_leave, fresh_screen<DealerScreen>},
        {StateId::kSoundConfig, "sound_config", handled_by_the_state_machine, sound_config_update,
         sound_config_leave, fresh_screen<SoundConfigScreen>},
        {StateId::kSpecGantrek, "spec_gantrek", spec_screen_enter, spec_screen_update, spec_screen_leave,
         fresh_screen<SpecScreen>},
        {StateId::kCredits, "credits", story_movie_enter, story_movie_update, story_movie_leave,
         fresh_screen<MovieScreen>},
        {StateId::kStockModule, "stock_module", stock_module_enter, stock_module_update, stock_module_leave,
         fresh_screen<StockScreen>},
        {StateId::kSystem, "system", system_enter, system_update, system_leave,
         fresh_screen<SystemMenuScreen>},
        {StateId::kTitleReturn, "title_return", title_return_enter, title_return_update, title_return_leave,
         fresh_screen<TitleScreen>},
        {StateId::kTownMap, "town_map", town_map_enter, town_map_update, town_map_leave,
         fresh_screen<TownMapScreen>},
        {StateId::kFreePlay, "free_play", free_play_enter, free_play_update, battle_state_leave,
         fresh_screen<BattleScreen>},
        {StateId::kKeepSv, "keep_sv", keep_sv_screen_enter, keep_sv_screen_update, keep_sv_screen_leave,
         fresh_screen<KeepSvScreen>},
        {StateId::kVsAreaSelect, "vs_area_select", vs_area_select_enter, vs_area_select_update,
         vs_area_select_leave, fresh_screen<VsAreaSelectScreen>},
        {StateId::kSoundLogo, "sound_logo", boot_movie_enter, movie_state_update, movie_state_leave,
         fresh_screen<MovieScreen>},
        {StateId::kSaveFiles, "save_files", handled_by_the_state_machine, save_files_update,
         handled_by_the_state_machine, fresh_screen<SaveLoadScreen>},
        {StateId::kTestDrive, "test_drive", test_drive_enter, test_drive_update, battle_state_leave,
         fresh_screen<BattleScreen>},
        {StateId::kVantorelLogo, "vantorel_logo", boot_movie_enter, movie_state_update, movie_state_leave,
         fresh_screen<MovieScreen>},
        fallback(StateId::kNone, "none"),
        {StateId::kPcConfig, "pc_config", options_screen_enter, options_state_update, options_state_leave,
         fresh_screen<PcConfigScreen>},
    };
    // The empty braces zero every row first. An id that gets no row keeps id 0 and a null name,
    // which is what table_is_whole looks for. Two rows with one id would not be reported: the
    // later one wins.
    std::array<ScreenRow, kStateIdCount> table{};
    for (const ScreenRow& row : rows)
        table[std::size_t(row.id)] = row;
    // Talk states differ only in id and name. This loop runs after the listed rows, so a talk id
    // put in that list would be overwritten here.
    for (std::int32_t i = 0; i < kTalkCount; ++i) {
        const std::int32_t id = state_number(StateId::kTalkFirst) + i;
        table[std::size_t(id)] = {StateId(id),      kTalkNames[std::size_t(i)].data(),
                                  talk_state_enter, talk_state_update,
                                  talk_state_leave, fresh_screen<FallbackScreen>};
    }
    return table;
}

// Being constexpr, the table is complete before any code runs, so even the initialisers of other
// files' globals can read it.
constexpr std::array<ScreenRow, kStateIdCount> kScreenTable = make_screen_table();

// Each id is at its own place, so no id is left without a row (the rows' operations are
// checked by the tests: the compiler can't compare function addresses here).
constexpr bool table_is_whole()
{
    for (std::size_t id = 0; id < kScreenTable.size(); ++id) {
        const ScreenRow& row = kScreenTable[id];
        // Both tests are needed. A missing row 5 shows itself by id 0 where 5 is expected, but a
        // missing row 0 would have the right id by accident, and only its null name gives it away.
        if (std::size_t(row.id) != id || row.name == nullptr)
            return false;
    }
    return true;
}
static_assert(table_is_whole(), "every state id needs its row");

} // namespace

// The reference stays valid for the whole run, so callers may keep it, or the address of a row.
const std::array<ScreenRow, kStateIdCount>& screen_table()
{
    return kScreenTable;
}

// The caller must pass a number inside the table. A negative one does not mean "no state": the
// cast would turn it into a huge index. The state without a screen has its own row, under
// StateId::kNone.
const ScreenRow& screen_row(std::int32_t state)
{
    return kScreenTable[std::size_t(state)];
}
