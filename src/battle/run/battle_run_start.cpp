/*
 * Starts a fight by the versus, replay or story path, and undoes a start that fails. The story
 * path saves what a show fight must put back, builds the roster, loads the stage, battle data,
 * fighters and effects, and then sets up the HUD, cameras, sounds and recording. What it loads for
 * the fight is made in the renderer's battle scope, which end_battle releases. The run is marked
 * active as the last step, after everything that can fail.
 */
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "audio/audio.h"
#include "audio/sound_banks.h"
#include "battle/hud/bark_talks.h"
#include "battle/hud/hud_load.h"
#include "battle/record/fight_recorder.h"
#include "battle/run/battle_run.h"
#include "battle/run/fight_kind_setups.h"
#include "battle/run/story_fighter_slots.h"
#include "battle/scene/scene_services.h"
#include "battle/sound/battle_sounds.h"
#include "packs/pack_library.h"
#include "render/perf_state.h"
#include "render/renderer_memory_stats.h"
#include "render/renderer_scopes.h"
#include "report/reports.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world/data/battle_data.h"
#include "world/flow/fighter_slot_of.h"
#include "world_loaders/battle_data_build.h"
#include "world_loaders/fight_roster_build.h"
#include "world_loaders/fighter_models_build.h"

namespace {

constexpr double kMiB = 1048576.0;
// statm counts in pages, so this must match the system's page size for the figure to be right.
constexpr long kPageBytes = 4096;
constexpr double kStartAllowanceSeconds = 60.0;

// Multiplies the second field of statm, the resident page count, by the page size: 25600 pages
// give 104857600 bytes, printed as 100.0 MB. If the file can't be opened or parsed the result is
// 0, and the memory line is still printed.
double resident_bytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return 0.0;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    return read == 2 ? double(resident) * double(kPageBytes) : 0.0;
}

void print_memory_line(const Renderer& renderer, const PackLibrary& packs)
{
    const RendererMemoryStats stats = renderer_memory_stats(renderer);
    const struct mallinfo2 heap = mallinfo2();
    // uordblks counts the bytes the allocator has handed out, so it leaves out freed memory that
    // the heap still holds and that the resident figure may include.
    std::printf("battle memory: %d meshes %.1f MB, %d textures %.1f MB, %d handles, %zu packs open, resident "
                "%.1f MB, heap in use %.1f MB\n",
                stats.meshes, double(stats.mesh_bytes) / kMiB, stats.textures,
                double(stats.texture_bytes) / kMiB, stats.handles, packs.cached_count(),
                resident_bytes() / kMiB, double(heap.uordblks) / kMiB);
}

void point_world_at_tables(BattleRun& run, World& world, const ScheduleTables& schedule,
                           const RosterTables& roster)
{
    // The simulation's part of the tables: the rows themselves, with no copy of the names.
    run.schedule_rows = static_cast<const BattleSchedule&>(schedule);
    run.roster_rows = static_cast<const BattleRoster&>(roster);
    // The World is given pointers into the run, so the run must stay at its address for as long as
    // the World reads its tables.
    world.schedule = &run.schedule_rows;
    world.roster = &run.roster_rows;
}

// The ranker-defeat barks' lengths, which the simulation waits out when a ranker falls; the
// fight record carries them.
void fight_bark_lengths(hud::HudState& hud, Ui& ui, BattleData& data)
{
    for (std::size_t i = 0; i < hud.bark.bark_ids.size(); ++i) {
        hud.bark.bark_ids[i] = hud.bark.barks.ranker_defeat_scripts[i];
        // The length is stored at the same index as its bark id, so bark_values needs at least as
        // many places as bark_ids.
        data.bark_values[i] = hud::bark_length(ui, hud.bark.bark_ids[i]);
    }
}

// The story path: story and tournament fights and the show fights.
bool story_start(BattleRun& run, World& world, const FightRequest& request, std::string& error)
{
    Audio* const audio = run.services.audio;
    const ScheduleTables& schedule = *run.services.schedule;
    const RosterTables& roster_tables = *run.services.roster;
    PackLibrary& packs = *run.services.packs;
    Renderer& renderer = *run.services.renderer;
    Ui& ui = *run.services.ui;
    const std::int32_t selector = world.story.area_selected;
    const std::int32_t group = slot_pair_index(selector);

    run.show_only = request.kind == FightKind::kShow;
    // end_battle puts these three back after a show fight. It works out the group from
    // area_selected again, so that selection must not change while the show runs. They are saved
    // before the World is handed to any of the set-up calls below.
    if (run.show_only) {
        run.saved_group = world.rumble[group];
        run.saved_tournament = world.story.lineup[group];
        run.saved_result = world.battle_state.result;
    }
    point_world_at_tables(run, world, schedule, roster_tables);
    FightSetup setup;
    setup.front_end_state = request.front_end_state;
    setup.fight_mode = request.fight_mode;
    setup.show_only = run.show_only;
    setup.demo_tournament = request.demo_tournament;
    setup.chosen_build = request.chosen_build;
    const FightRoster roster = battle_roster_build(world, setup, roster_tables, schedule);

    const auto build_start = std::chrono::steady_clock::now();
    print_memory_line(renderer, packs);

    // From here until the switch back to the permanent scope, what the renderer makes belongs to
    // the fight, and end_battle can release it with one call.
    renderer_set_scope(renderer, kScopeBattle);
    run.scenery = std::make_unique<Scenery>();
    scenery_init(*run.scenery);
    Scenery& scenery = *run.scenery;
    if (!stage_load(scenery, renderer, packs, selector, roster.first_build, error,
                    fighter_table_builds_init(roster.records)))
        return false;
    scenery.day = world.story.day;
    scenery.safe_area = safe_area_wanted(run);

    const std::shared_ptr<BattleData> data = battle_data_build(world, roster, packs, error);
    if (!data)
        return false;
    data->scene_texts = request.scene_texts;
    // The count is in nanoseconds, so 250000000 is printed as 250.0 ms. It covers the stage and
    // the battle data, but not the fighters and effects loaded further down.
    const double build_ms = double(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now() - build_start)
                                       .count()) /
                            1e6;
    std::printf("battle: selector %d tournament %d, %d entrants, %zu builds loaded in %.1f ms\n", selector,
                world.story.lineup[group], world.rumble[group].entrants, roster.build_ids.size(), build_ms);
    // The stage load was given this build, so it is noted for slot 0 here. A slot filled through
    // the loader below gets its entry when that load succeeds.
    run.loaded_builds[0] = roster.first_build;
    fight_double_tap_flags(run, world);

    // Loading goes through battle_run_start_load_fighter so that loaded_builds keeps up with the
    // models. The lambda refers to this function's run, so the set-up must not keep it for later.
    const FighterLoader loader = [&](int slot, std::int32_t build, std::string& message) {
        return battle_run_start_load_fighter(run, slot, build, message);
    };
    if (!story_fighter_slots_setup(world, setup, roster_tables, scenery.stage_record, loader, error))
        return false;
    stage_object_matrices_update(scenery.stage_objects, world.stage);

    if (!fight_effects_start(run, scenery, packs, renderer, selector, error))
        return false;
    // The HUD is loaded after the switch back, so whatever that load makes in the renderer
    // outlives the release of the battle scope.
    renderer_set_scope(renderer, kScopePermanent);

    if (!run.show_only && !hud::hud_load(run.hud, ui, world, error))
        return false;
    if (!run.show_only)
        fight_bark_lengths(run.hud, ui, *data);
    // A negative slot becomes 0, so the HUD's view index always names a place from 0 up.
    run.hud.draw_view = std::max(fighter_slot_of(world, 0), 0);

    fight_first_cameras(run, world, packs.core(), selector, -1);
    if (audio != nullptr) {
        // A show fight mutes bank slots 1 to 3 and sets up no battle sounds. end_battle unmutes
        // the same three while show_only is still set, so the two ranges must stay alike.
        if (run.show_only) {
            for (int slot = 1; slot <= 3; ++slot)
                audio_mute_bank_slot(*audio, slot, true);
        } else {
            battle_sound_setup(run.battle_sounds, *audio, scenery.stage_record, selector,
                               scenery.stage_objects.sky_craft, world.stage);
        }
    }
    // Recording and the recorder are stopped for both kinds of fight, so a show fight starts with
    // neither running. Other fights then begin a new log from the World as the set-up left it.
    run.replay_log.recording = false;
    fight_recorder_stop(fight_recorder());
    if (!run.show_only) {
        replay_log_begin(run.replay_log, world);
        start_fight_record(run.replay_log, roster);
    }
    run.active = true;
    return true;
}

} // namespace

bool battle_run_start_load_fighter(BattleRun& run, int slot, std::int32_t build, std::string& error)
{
    if (!run.scenery ||
        !fighter_reload(*run.scenery, *run.services.renderer, *run.services.packs, slot, build, error))
        return false;
    // Noted only after a successful load and only for a slot inside the array.
    // replace_newest_entrant compares against this entry, so a wrong one would skip a needed
    // reload or repeat a finished one.
    if (slot >= 0 && slot < BattleRun::kFighterSlots)
        run.loaded_builds[slot] = build;
    return true;
}

bool battle_run_start(BattleRun& run, World& world, const FightRequest& request, std::string& error)
{
    // Asked for before any loading, so the allowance covers all three paths and the undo.
    watchdog_allow(kStartAllowanceSeconds);
    const std::uint64_t start_ns = perf_now_ns();
    // Kept for battle_loop_restart, which copies it to start the fight again.
    run.request = request;
    bool started = false;
    // Versus needs both the flag and the kFight kind. With the flag set but another kind, kReplay
    // goes to replay_start and the rest go to story_start.
    if (request.versus && request.kind == FightKind::kFight) {
        started = battle_setup(run, world, request, error);
    } else if (request.kind == FightKind::kReplay) {
        started = replay_start(run, world, error);
    } else {
        started = story_start(run, world, request, error);
    }
    // A path can fail halfway, with the scenery, the renderer scope or the World's table pointers
    // already changed, so each failure is undone here in one place.
    if (!started)
        battle_start_undo(run, world);
    // Failed starts are logged too, with the time of their undo included.
    perf_log_load("battle", start_ns);
    return started;
}
