#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/camera/camera_rig.h"
#include "battle/effects/fx_state.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/record/replay_log.h"
#include "battle/run/battle_tick_log.h"
#include "battle/run/dev/dev_battle_switches.h"
#include "battle/run/fight_services.h"
#include "battle/scene/battle_draw_log.h"
#include "battle/scene/scenery.h"
#include "battle/scene/view_layout.h"
#include "battle/sound/battle_sound_state.h"
#include "battle/sound/combat_sound_state.h"
#include "battle/sound/fighter_sounds.h"
#include "world/data/battle_roster.h"
#include "world/data/battle_schedule.h"
#include "world/flow/fight_request.h"
#include "world/flow/fight_result.h"
#include "world/flow/rumble_context.h"
#include "world/world.h"
#include "world_loaders/stage_camera_tables.h"

class PackLibrary;
struct Audio;
struct FightView;
struct Renderer;
struct StepInput;
struct Ui;

// The running fight: everything besides the World and its BattleData. One per run of
// the game, reused fight after fight; what it borrows is in its services.
struct BattleRun {
    static constexpr int kFighterSlots = 6;

    bool active = false; // a fight is set up
    std::unique_ptr<Scenery> scenery;
    BattleSoundState battle_sounds;
    CombatSoundState combat_sounds;
    FighterSounds fighter_sounds;
    std::int32_t loaded_builds[kFighterSlots] = {}; // build of each slot's model; -1 none
    std::unique_ptr<FxState> effects;
    hud::HudState hud;           // kept from fight to fight; hud_load sets it up for each
    FightServices services;      // bound by the game loop before the first fight
    FightRequest request;        // the last fight asked for, which the battle loop starts again
    std::int32_t loop_count = 0; // restarts done by the dev battle loop
    bool show_only = false;      // no HUD, no replay log, bank slots 1 to 3 muted
    // Neither HUD nor effects built or drawn, for the frame benchmarks; the World is the same.
    bool no_hud_fx = dev_no_hud_fx();
    RumbleContext saved_group{}; // a show fight's borrowed group, given back at its end
    std::int32_t saved_tournament = 0;
    FightResult saved_result{};
    bool vs = false;
    ReplayLog replay_log;
    RumbleContext vs_saved_group{}; // saved by the versus set-up
    std::int32_t vs_saved_group_index = 0;

    CameraRig camera_rig;
    StageCameraTables camera_tables; // read by the first set-up that needs them, then kept
    ViewLayout view_layout;          // a versus fight's split-screen views
    bool safe_rect = false;          // the launch option: keep the TV-safe picture
    BattleDrawLog draw_log;
    BattleTickLog tick_log;
    std::int32_t hash_interval = 0; // print the World's hashes every so many steps; 0 never

    std::unique_ptr<World> previous_world; // the tick's copy of the last step, reused

    // The front end's schedule and roster tables as the simulation reads them; the
    // World points at these, which outlive every fight of the run.
    BattleSchedule schedule_rows;
    BattleRoster roster_rows;

    // What the game loop hands the fight each update.
    bool chatter = true;
    float seat_aims[8] = {}; // x and y of each seat, interleaved
    std::int32_t view = 0;
    std::int32_t replay_view = -1; // -1 outside replays
};

// Sets up the fight the request asks for; false with the reason in error. A failed start
// gives back what it borrowed, as end_battle does, and leaves no fight. The run's services
// need their renderer, packs, tables and menu UI.
bool battle_run_start(BattleRun& run, World& world, const FightRequest& request, std::string& error);
// The fighter loader of the story set-up: the model of slot's build, noted in the run.
bool battle_run_start_load_fighter(BattleRun& run, int slot, std::int32_t build, std::string& error);
// One simulation step of the running fight with that live step input (unused in a replay).
void battle_run_tick(BattleRun& run, World& world, const StepInput& input);
// Takes the fight down and puts the World's fighters back; harmless without a fight.
void end_battle(BattleRun& run, World& world);
// Ends a versus fight: prints its result and resets the World's simulation parts.
void vs_result_report(BattleRun& run, World& world);
// The World's simulation parts back to their initial values, keeping the versus tallies.
void world_reset_after_vs(World& world);
// One frame of the fight from the World and the run's draw snapshots, interpolated by
// alpha (0..1) between the last two steps; false with the reason in SDL_GetError().
bool battle_frame_draw(BattleRun& run, const World& world, const std::string& capture_path, float alpha);
// The fight's HUD for this frame: one per view of a versus fight, none in a show fight or
// a replay.
void battle_hud_draw(BattleRun& run, const World& world, const FightView& view, Ui& ui, Renderer& renderer,
                     float alpha);
