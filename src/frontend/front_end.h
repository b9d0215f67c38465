#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/movie_event_result.h"
#include "audio/movie_input.h"
#include "audio/movie_player.h"
#include "audio/movie_request.h"
#include "audio/subtitle.h"
#include "frontend/area_select/job_map_data.h"
#include "frontend/fight/practice_setup.h"
#include "frontend/garage/sheet_machine.h"
#include "frontend/pad_watch.h"
#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_screen_state.h"
#include "frontend/pc_config/report_overlay_state.h"
#include "frontend/screen_record.h"
#include "frontend/shops/dealer_stock.h"
#include "frontend/state_id.h"
#include "frontend/state_info.h"
#include "frontend/town/help_menu.h"
#include "frontend/versus/vs_entry.h"
#include "music/jukebox.h"
#include "pc/seats/seat_device_event.h"
#include "save/save_slots.h"
#include "save/vs_save.h"
#include "story/talk_box.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "story/talk_script.h"
#include "story/talk_skip.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "ui/stand/model_stand_owner.h"
#include "world/flow/fight_request.h"
#include "world/flow/fight_return.h"

union SDL_Event;
struct SDL_Window;
struct Audio;
struct FrontEnd;
struct GameOptions;
struct PartCatalogue;
struct PcSettings;
struct ScreenRow;
struct SeatTable;
struct State;
struct Ui;
struct World;

inline constexpr std::int32_t kFrontEndStateCount = kStateIdCount;

// A skipped talk run silently: the steps it took, kTalkRunEndless when it hit the step
// limit, kTalkNotCompiled (with the reason in error) when it could not be compiled.
inline constexpr std::int32_t kTalkRunEndless = -1;
inline constexpr std::int32_t kTalkNotCompiled = -2;
using TalkSkipRun = std::int32_t (*)(FrontEnd& front_end, Ui& ui, std::int32_t state, std::string& error);

// How a movie state runs its movie event; tests give their own.
using MovieEventRun = MovieEventResult (*)(MovieRequest& request, MoviePlayer& player, Audio& audio,
                                           const MovieInput& input, const std::vector<Subtitle>& subtitles,
                                           double dt);

// The story game's menu state machine, owned by the game loop.
struct FrontEnd {
    std::array<StateInfo, kFrontEndStateCount> states{};
    std::int32_t state = state_number(StateId::kNone);
    std::int32_t previous_state = state_number(StateId::kNone);
    std::int32_t pending_state = state_number(StateId::kVantorelLogo); // entered on the next tick; -1 none
    std::int32_t exit_index = -1;                                      // set by a screen to leave it; -1 none
    ScreenRecord screen;                   // the per-screen record: its state row's fresh one at every entry
    bool entered = false;                  // the current state's enter has run and its leave has not
    bool update_held = false;              // set by an entry until the end of its tick
    bool title_seen = false;               // the boot time was logged
    std::string user_folder;               // the user folder the start chose, ending in a separator
    SaveSlots saves;                       // the folder is set by front_end_begin, under user_folder
    std::int32_t current_slot = 0;         // the slot last loaded or saved, offered first
    std::vector<VsSave> kept_machines;     // the machines kept for versus play, as last listed
    KeepSvListPlace keep_sv_place;         // the versus-save list as left for the hangar or the sheet
    std::int32_t help_caller_state = 0;    // the help menu's caller, 0 while it is not open
    std::int32_t dealer_entry_mode = 2;    // how the dealer opens, set from the town map's spot
    std::int32_t dealer_kind = 0;          // the dealer last open, 0..2; the town map returns to its spot
    DealerReturn dealer_return;            // the dealer's menu as left for the machine sheet or a name
    ShopReturn shop_return;                // the parts shop's mode and used row, for the same trips
    std::vector<DealerStock> dealer_stock; // the dealers' stocks, read once a run
    HelpMenuState help_menu;               // the help menu's folder and cursors, for the run
    std::int32_t options_return = 0;       // where the options were opened from: 21 title, 39 system
    bool skip_talk_chain = false;          // the next entry skips enabled talk states
    bool conversations_skipped = false;    // copied every update from the story setting
    std::int32_t update_count = 0;         // front-end ticks since the start
    std::int32_t hangar_garage = -1;       // 0..9, 10 none, -1 unset
    std::int32_t hangar_origin = -1;       // where the hangar was opened from, for the way back
    std::int32_t name_target_kind = 0;     // 0 pilot, 1 a garage's machine, 2 and 3 the shops'
    std::span<std::int16_t> name_target;
    std::array<std::int16_t, 9> name_buffer{-1, -1, -1, -1, -1, -1, -1, -1, -1}; // edited without a target
    // Typed into the name entry and not yet taken: glyph codes, -2 backspace, -3 confirm.
    std::vector<std::int32_t> typed_letters;
    // The media player's record kept across its trip to the name entry, and whether it is.
    MediaScreen media_parked;
    bool media_parked_set = false;
    SDL_Window* window = nullptr;          // the game window, for the name entry's text input; not owned
    std::vector<std::int16_t> player_name; // glyph codes ending with -1
    bool slot_loaded = false;              // the developer slot load ran

    // The game state's parts (State lives above this library); not owned.
    World* world = nullptr;
    GameOptions* game_options = nullptr;
    SeatTable* seats = nullptr;
    PcSettings* pc_settings = nullptr;

    ScheduleTables schedule;
    RosterTables roster;
    // Held apart so that this header does not bring the catalogue's part kinds along;
    // never null.
    std::unique_ptr<PartCatalogue> catalogue;
    // The menus' machine stand, one for the run; never null.
    ModelStandPtr stand;
    SpecMachine spec_machine;          // what the machine sheet screen shows
    Jukebox jukebox;                   // the songs and the run's music choice, never saved
    std::uint32_t music_keys_seen = 0; // the fight-music keys held at their last reading
    // What the talks of the talk states and of screen scripts draw with: the Ui's font and
    // pictures, the player's name, the cast; clock and cadence are set before each run.
    TalkContext talk_context;

    // The screens the state machine dispatches to, one row per state; the screen table
    // unless a test gives its own.
    const std::array<ScreenRow, kStateIdCount>* screens = nullptr;
    TalkSkipRun talk_skip_run = nullptr; // how a skipped talk is run; null: compiled and fast-forwarded

    // The versus game's seats, machines and area, kept across its fights; the press events
    // of this update it joins devices from (the game state's; not owned).
    VsEntry vs;
    std::vector<SeatDeviceEvent>* seat_events = nullptr;
    // Fight controls: the next fight asked for, and what the running one hands back.
    FightRequest fight_request;
    FightReturn fight;
    bool fight_ended = false;
    bool pause_open = false;
    std::uint32_t lost_seats = 0;      // bit i: seat i's pad is gone (bit 0 outside versus)
    std::uint32_t lost_seats_seen = 0; // lost_seats as at the previous check
    std::int32_t dev_pause = -2;       // the pause switch's update; -1 unset, -2 not read yet
    PadWatch pad_watch;                // the playing pad and its box, for the run
    std::int32_t replay_view = 0;
    GlyphArt glyph_art; // the PC screens' letters, loaded on first use
    bool pc_options_over_pause = false;
    OptionsScreenState options;    // PC CONFIG, also over a paused fight
    std::int32_t pause_cursor = 0; // shared with the host pause menu
    ReportOverlay report;          // the consent question and the note screen over the screens

    // The scene text the story asks for during a fight: the World's request counter as
    // last seen, the counter of the last request whose talk ended or was dropped (what
    // the simulation is handed; -1 none), and its talk.
    std::int32_t scene_text_seen = 0;
    std::int32_t scene_text_done = -1;
    bool scene_text_running = false;
    TalkScript scene_text_talk;
    TalkPlayer scene_text_player;

    // The conversation state's talk in its box, its skipping, and whether another talk
    // state follows it (the longer skip hint).
    TalkScript talk_script;
    TalkBox talk_box;
    TalkSkipState talk_skip;
    bool talk_more_follow = false;

    // The boot and the press-start screen: whether both logos were shown in this run, the
    // movies with the ending's subtitles (read by the first movie state), the frame stamp
    // last uploaded into the Ui's movie texture, and the attract demo's minute and fight.
    bool logos_seen = false;
    MoviePlayer movie;
    std::vector<Subtitle> movie_subtitles;
    bool movie_files_read = false;
    std::uint64_t movie_stamp = 0;
    MovieEventRun movie_event_run = nullptr; // null: movie_run_event
    std::int32_t attract_timer = 0;
    std::int32_t demo_tournament = -1;

    // The area select: the area to reopen after the hangar, the rental machine chosen
    // last, and the job map's route graph, stage table and tab animations.
    std::int32_t job_return_area = 0;
    std::int32_t rental_loadout = -1;
    JobMapData job_map;

    // The practice fight the help character's talk menu chose (0..3; -1 until it chose one),
    // and free play's set-up of it.
    std::int32_t practice_kind = -1;
    PracticeSetup practice;

    FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    FrontEnd(FrontEnd&&);
    FrontEnd& operator=(FrontEnd&&);
    ~FrontEnd();
};

// The run's save folder: GRAVELSTORM_SAVE_DIR when it is set ("." when empty), else the
// "saves" folder in the user folder the start chose.
std::string front_end_save_folder(const std::string& user_folder);
// Reads the front end's tables and queues the first state; false with the failing
// reader's error text. The game state's parts (world, game_options, seats) are set
// before it by the caller.
bool front_end_begin(FrontEnd& front_end, Ui& ui, State& state, GameOptions& options, std::string& error);
// One front-end tick: state entry, exit handling, the screen's update, fades.
void front_end_tick(FrontEnd& front_end, Ui& ui);
// Offers a key event to the report overlay, name entry and the PC options in turn; true
// when one used it.
bool front_end_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);
// Leaves the current state at the end of the run and writes the story dump.
void front_end_end(FrontEnd& front_end, Ui& ui);
// Enters a state: the fresh per-screen record of the state's row replaces the old one,
// then the state's enter runs.
void enter_front_end_state(FrontEnd& front_end, Ui& ui, std::int32_t state);
// The current state's update.
void dispatch_front_end_state(FrontEnd& front_end, Ui& ui);
// The current state's leave; nothing when it was left already.
void leave_front_end_state(FrontEnd& front_end, Ui& ui);
// Turns a set exit index into the next state by the exit tables; an ignored exit stays set.
void front_end_follow_exit(FrontEnd& front_end, Ui& ui);
// Leaves the current state, lets the story's triggers and the talk skipping decide the
// real next state and queues it for the next tick.
void front_end_enter_next(FrontEnd& front_end, Ui& ui, std::int32_t state);
// While talk skipping is on, runs enabled talk states silently and follows the story on
// from them; the state to enter.
std::int32_t skip_talk_states(FrontEnd& front_end, Ui& ui, std::int32_t state);
// Whether leaving the current state with exit 159 would lead to an enabled talk state;
// the story is not changed.
bool talk_state_would_follow(const FrontEnd& front_end);
// The second-level and overlay dispatchers: true when they handle the current state.
bool front_end_enter_more(FrontEnd& front_end, Ui& ui);
bool front_end_update_more(FrontEnd& front_end, Ui& ui);
bool front_end_leave_more(FrontEnd& front_end, Ui& ui);
bool front_end_enter_overlay(FrontEnd& front_end, Ui& ui);
bool front_end_update_overlay(FrontEnd& front_end, Ui& ui);
bool front_end_leave_overlay(FrontEnd& front_end, Ui& ui);
// Releases everything the front end holds, its per-screen record among it.
void front_end_release(FrontEnd& front_end);
// True while a screen fade runs (any phase but 0).
bool ui_fade_active(const Ui& ui);
// The screen rows the front end dispatches to.
const ScreenRow& front_end_row(const FrontEnd& front_end, std::int32_t state);
