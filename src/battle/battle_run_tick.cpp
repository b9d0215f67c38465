/*
 * Advances a running fight by one simulation step. The input comes from the caller or, during a
 * replay, from the log, and the same input drives the world, the recording and the HUD. The old
 * world is copied before the step, and the cameras are placed after it, because they read the new
 * state. Fighter replacement and the development restart loop come last, once the step is
 * complete.
 */
#include <cstdio>
#include <memory>

#include "battle/battle_camera.h"
#include "battle/battle_run.h"
#include "battle/dev_battle_switches.h"
#include "battle/fight_recorder.h"
#include "battle/scene_services.h"
#include "pc/pad_hud_queries.h"
#include "render/renderer_groups.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFightGroupTag = 1;

void replace_newest_entrant(BattleRun& run, World& world, Renderer& renderer, PackLibrary& packs)
{
    const std::int32_t slot = world.battle_state.pending_entrant;
    // Slot 0 is never replaced here, and without scenery there is nothing to reload into.
    if (slot < 1 || slot >= World::kFighters || !run.scenery)
        return;
    const std::int32_t build = world.battle_state.slots[slot].loadout_id;
    // The loaded build is noted only on success, so a failed reload is tried again on the next
    // tick that still names this slot.
    if (build == run.loaded_builds[slot])
        return;
    std::string error;
    renderer_set_mode(renderer, kFightGroupTag);
    const bool loaded = fighter_reload(*run.scenery, renderer, packs, slot, build, error);
    // The mode goes back to 0 whether or not the reload worked.
    renderer_set_mode(renderer, 0);
    if (loaded)
        run.loaded_builds[slot] = build;
    else
        std::fprintf(stderr, "replacement: %s\n", error.c_str());
}

void dev_battle_loop_step(BattleRun& run, World& world, Ui& ui, Renderer& renderer, PackLibrary& packs,
                          Audio* audio)
{
    const SwitchPair& loop = dev_battle_loop();
    // With a pair of 600 and 3, a restart comes once the fight reaches 600 ticks, as long as fewer
    // than 3 are counted.
    if (!loop.read || run.front_end == nullptr || run.loop_count >= loop.second ||
        world.battle_state.ticks < loop.first)
        return;
    end_battle(run, world, audio);
    std::string error;
    if (!battle_run_start(run, world, *run.front_end, ui, renderer, packs, audio, error))
        std::fprintf(stderr, "battle loop: %s\n", error.c_str());
    // Failed starts count too.
    run.loop_count += 1;
}

} // namespace

void battle_run_tick(BattleRun& run, World& world, Ui& ui, Renderer& renderer, PackLibrary& packs,
                     Audio* audio, const StepInput& input)
{
    if (run.vs)
        dev_vs_ko(world);

    // A replay feeds its own inputs and stays on its last state once they run out.
    ReplayLog& log = run.replay_log;
    StepInput replayed;
    if (log.replaying) {
        // Out of inputs, the tick ends before the world is copied or stepped, so the last state
        // stays.
        if (!replay_next_input(log, replayed)) {
            log.finished = true;
            return;
        }
    } else {
        fight_recorder_note_step(input);
    }
    const StepInput& step_input = log.replaying ? replayed : input;

    // The previous frame, kept for the effects and sounds of this step.
    if (!run.previous_world)
        run.previous_world = std::make_unique<World>();
    *run.previous_world = world;
    // Must follow the copy above, or both worlds would show the same moment.
    world.step(step_input);
    if (log.replaying)
        replay_check_step(log, world);
    else
        replay_record_step(log, step_input, world);
    if (run.fight_view)
        place_battle_cameras(run.camera_rig, run.camera_tables, *run.fight_view, world);

    if (!run.show_only) {
        const SeatPad& pad = step_input.pads[0];
        if (pad_pressed_ok(pad))
            run.hud.talk_advance = true;
        run.hud.hud_skip = pad_held_reset_combo(pad);
        hud_update(run.hud, ui, world);
    }
    if (run.effects && run.scenery)
        run.effects->replay_camera = run.camera_rig.replay_camera;

    replace_newest_entrant(run, world, renderer, packs);
    dev_battle_loop_step(run, world, ui, renderer, packs, audio);
    // The copied world gives up its hold on the battle data at the end of the tick; the next copy
    // brings it back.
    if (run.previous_world)
        run.previous_world->battle_data.reset();
}
