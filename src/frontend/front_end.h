#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_screen_state.h"
#include "frontend/screen_record.h"
#include "frontend/state_id.h"
#include "frontend/state_info.h"
#include "music/jukebox.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world/flow/fight_request.h"
#include "world/flow/fight_return.h"

union SDL_Event;
struct GameOptions;
struct PcSettings;
struct SeatTable;
struct State;
struct Ui;
struct World;

inline constexpr std::int32_t kFrontEndStateCount = kStateIdCount;

// The story game's menu state machine, owned by the game loop.
struct FrontEnd {
    std::int32_t pending_state = -1; // the state to enter on the next tick; -1 none
    std::int32_t state = 0;          // the current state id, 0..160
    std::int32_t update_count = 0;   // front-end ticks since the start
    std::array<StateInfo, kFrontEndStateCount> states{};
    World* world = nullptr; // the game's World, shared with the fights; not owned
    ScheduleTables schedule;
    RosterTables roster;
    PcSettings* pc_settings = nullptr;
    SeatTable* seats = nullptr;
    bool vs_joined[4] = {};
    std::int32_t vs_builds[4] = {};
    std::int32_t vs_stage = 0;
    bool vs = false;
    std::int32_t vs_resume = 0; // where the next versus entry starts: 0 afresh, 1 machines, 2 area
    // Fight controls: the next fight asked for, and what the running one hands back.
    FightRequest fight_request;
    FightReturn fight;
    bool end_request = false;
    bool paused = false;
    std::int32_t pending_knockout = -1;
    std::uint32_t lost_seats = 0;      // bit i: seat i's pad is gone (bit 0 outside versus)
    std::uint32_t lost_seats_seen = 0; // lost_seats as at the previous check
    std::int32_t dev_pause = -2;       // the pause switch's update; -1 unset, -2 not read yet
    std::int32_t replay_view = 0;
    GlyphArt glyph_art; // the PC screens' letters, loaded on first use
    bool pc_options_over_pause = false;
    bool conversations = true;
    std::int32_t report_shot_step = 0;
    ScreenRecord screen;                 // the per-screen record: its state row's fresh one at every entry
    GameOptions* game_options = nullptr; // the game's own options, kept in State; not owned
    OptionsScreenState options;          // PC CONFIG, also over a paused fight
    Jukebox jukebox;                     // the run's music choice, never saved
    std::int32_t pause_cursor = 0;       // shared with the host pause menu
    std::int32_t report_overlay = 0;     // not 0 while a report screen shows
    std::int32_t previous_state = -1;
    bool entered = false; // the current state's enter has run and its leave has not
    std::int32_t screen_phase = 0;
    std::int32_t exit_index = -1; // set by a screen to leave it; -1 none

    FrontEnd() = default;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    FrontEnd(FrontEnd&&) = default;
    FrontEnd& operator=(FrontEnd&&) = default;
    ~FrontEnd();
};

// Reads the front end's tables; false with the failing loader's error text.
bool front_end_begin(FrontEnd& front_end, Ui& ui, State& state, GameOptions& options, std::string& error);
// The developer progress overrides (won, beaten, money, day).
void apply_dev_progress(FrontEnd& front_end);
// One front-end tick: state entry, update dispatch, exit handling, fades.
void front_end_tick(FrontEnd& front_end, Ui& ui);
// Routes a key event to the report screens, name entry or the PC options; true when used.
bool front_end_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);
// Leaves the current state at the end of the game loop.
void front_end_end(FrontEnd& front_end, Ui& ui);
// Enters a state: the current one is left, the fresh per-screen record of the state's row
// replaces the old one, then the row's enter runs.
void enter_front_end_state(FrontEnd& front_end, Ui& ui, std::int32_t state);
// The current state's update, by its row of the screen table.
void dispatch_front_end_state(FrontEnd& front_end, Ui& ui);
// The current state's leave, by its row; nothing when it was left already.
void leave_front_end_state(FrontEnd& front_end, Ui& ui);
// Turns a set exit index into the next state by the row's exits; an ignored exit stays set.
void front_end_follow_exit(FrontEnd& front_end, Ui& ui);
// Leaves the current state and queues that one for the next tick.
void front_end_enter_next(FrontEnd& front_end, Ui& ui, std::int32_t state);
// Releases everything the front end holds, its per-screen record among it.
void front_end_release(FrontEnd& front_end);
// True while a screen fade runs.
bool ui_fade_active(const Ui& ui);
