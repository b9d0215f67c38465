/*
 * Runs one simulation step and the work that hangs on it. A tick copies the World, steps it with
 * the live or the replayed input, and hands the Worlds before and after to the draw snapshots,
 * effects and sounds, while the HUD and the stage read the new one. A new entrant's model and the
 * developer restart come last. The tick log is cleared at the start and notes the calls as they
 * are made.
 */
#include <cstdio>
#include <memory>

#include <SDL3/SDL_log.h>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "battle/camera/battle_camera.h"
#include "battle/effects/effects_updates.h"
#include "battle/hud/hud_update.h"
#include "battle/record/fight_recorder.h"
#include "battle/record/hash_lines.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_run_sounds.h"
#include "battle/run/dev/dev_battle_switches.h"
#include "battle/run/dev/dev_hurt_injection.h"
#include "battle/scene/draw_frame_interpolate.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scene_services.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_listener.h"
#include "pc/pads/pad_hud_queries.h"
#include "render/perf_state.h"
#include "render/renderer_scopes.h"
#include "world/flow/fighter_slot_of.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

void replace_newest_entrant(BattleRun& run, World& world)
{
    const std::int32_t slot = world.battle_state.pending_entrant;
    // Values below 1 are passed over, so slot 0 is never replaced here.
    if (slot < 1 || slot >= World::kFighters || !run.scenery)
        return;
    const std::int32_t build = world.battle_state.slots[slot].loadout_id;
    // pending_entrant is not cleared here and may name the same slot tick after tick. This
    // comparison keeps a fighter that is already in place from being loaded again each time.
    if (build == run.loaded_builds[slot])
        return;
    tick_log_note(run.tick_log, TickCall::kFighterReplacement);
    std::string error;
    Renderer& renderer = *run.services.renderer;
    // The new model must belong to the battle scope to be released with the fight. The permanent
    // scope is set again before the result is looked at, so a failed load restores it too.
    renderer_set_scope(renderer, kScopeBattle);
    const bool loaded = fighter_reload(*run.scenery, renderer, *run.services.packs, slot, build, error);
    renderer_set_scope(renderer, kScopePermanent);
    // A failed load leaves the old entry, so the next tick with the same entrant tries again.
    if (loaded)
        run.loaded_builds[slot] = build;
    else
        SDL_Log("replacement: %s", error.c_str());
}

} // namespace

void battle_loop_restart(BattleRun& run, World& world, const SwitchPair& loop)
{
    // With "600:2" the fight restarts once its ticks reach 600, while loop_count is 0 or 1. At 2
    // the loop is over.
    if (!loop.read || run.services.schedule == nullptr || run.loop_count >= loop.second ||
        world.battle_state.ticks < loop.first)
        return;
    tick_log_note(run.tick_log, TickCall::kDevBattleLoop);
    end_battle(run, world);
    std::string error;
    // The loop starts the fight of the current set-up again, as the start does for a request
    // of no kind, whatever kind the first one was.
    FightRequest again = run.request;
    again.kind = FightKind::kNone;
    if (!battle_run_start(run, world, again, error))
        SDL_Log("battle loop: %s", error.c_str());
    // Failed starts count too, so a fight that can't start is not retried without end.
    run.loop_count += 1;
}

namespace {

void add_step_span(BattleRun& run, std::uint64_t start_ns)
{
    const std::uint64_t now = perf_now_ns();
    // The times are unsigned, so without the check a later start would wrap to a huge span instead
    // of giving 0.
    const std::uint64_t span = now > start_ns ? now - start_ns : 0;
    perf_add_span(kPerfSpanSteps, span);
    run.tick_log.span_ns = span;
    tick_log_note(run.tick_log, TickCall::kStepSpan);
}

} // namespace

void battle_run_tick(BattleRun& run, World& world, const StepInput& input)
{
    const std::uint64_t start_ns = perf_now_ns();
    BattleTickLog& log = run.tick_log;
    log = BattleTickLog{};

    if (run.vs) {
        tick_log_note(log, TickCall::kVsKo);
        dev_vs_ko(world);
    }
    tick_log_note(log, TickCall::kHurtInjection);
    dev_hurt_injection(world);

    // A replay feeds its own inputs and stays on its last state once they run out.
    ReplayLog& replay = run.replay_log;
    StepInput replayed = step_input_cleared();
    if (replay.replaying) {
        tick_log_note(log, TickCall::kReplayInput);
        if (!replay_next_input(replay, replayed)) {
            replay.finished = true;
            // The tick ends before the World is copied or stepped, so no snapshot, effect or sound
            // comes from it, but its span is still added.
            add_step_span(run, start_ns);
            return;
        }
    }
    const StepInput& step_input = replay.replaying ? replayed : input;

    // The World before the step, for the draw snapshots, the effects and the sounds.
    if (!run.previous_world)
        run.previous_world = std::make_unique<World>();
    World& previous = *run.previous_world;
    // The developer knock-out and damage above are already in this copy, so comparing the two
    // Worlds shows only what the step itself changed.
    previous = world;
    if (!replay.replaying) {
        tick_log_note(log, TickCall::kRecorderNote);
        // Noted before the step, so the input is already with the recorder if the step never
        // returns.
        fight_recorder_note_step(step_input);
    }

    tick_log_note(log, TickCall::kWorldStep);
    const std::uint64_t step_start_ns = perf_now_ns();
    world.step(step_input);
    const std::uint64_t step_end_ns = perf_now_ns();
    tick_log_note(log, TickCall::kFrameSample);
    perf_add_step_sample(step_end_ns > step_start_ns ? step_end_ns - step_start_ns : 0);

    tick_log_note(log, TickCall::kHashPrint);
    print_world_hash(world, run.hash_interval);
    if (replay.replaying) {
        tick_log_note(log, TickCall::kReplayCheck);
        replay_check_step(replay, world);
    } else {
        tick_log_note(log, TickCall::kReplayRecord);
        replay_record_step(replay, step_input, world);
    }

    // This must come before the sounds, because outside versus fights choose_listener takes its
    // place from this view.
    if (run.services.fight_view != nullptr) {
        tick_log_note(log, TickCall::kDrawInterpolate);
        draw_frame_interpolate(*run.services.fight_view, previous, world);
        tick_log_note(log, TickCall::kPlaceCameras);
        place_battle_cameras(run.camera_rig, run.camera_tables, *run.services.fight_view, world);
    }

    // Also decides whether the sounds get the HUD's lock states. When the HUD did not move, those
    // states are left from an earlier step and must not be passed on.
    const bool hud_stepped = !run.show_only && !replay.replaying && !run.no_hud_fx;
    if (hud_stepped) {
        const SeatPad& pad = step_input.pads[0];
        if (pad_pressed_ok(pad))
            run.hud.bark.talk_advance = true; // stays set until the talk runner takes it
        run.hud.bark.hud_skip = pad_held_reset_combo(pad);
        tick_log_note(log, TickCall::kHudUpdate);
        hud::hud_update(run.hud, *run.services.ui, world);
    }

    if (run.scenery) {
        tick_log_note(log, TickCall::kStageAnim);
        stage_anim_phases_advance(run.scenery->stage_model_set.anim);
        tick_log_note(log, TickCall::kStageObjects);
        stage_object_matrices_update(run.scenery->stage_objects, world.stage);
    }
    if (run.effects) {
        run.effects->view_mode = run.camera_rig.replay_camera;
        tick_log_note(log, TickCall::kFxStepUpdate);
        const std::uint64_t fx_start_ns = perf_now_ns();
        fx_step_update(*run.effects, previous, world);
        perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start_ns);
    }
    if (run.services.audio != nullptr)
        battle_step_sounds_play(run, *run.services.audio, previous, world,
                                hud_stepped ? &run.hud.lock_states : nullptr);

    // The replacement and the restart wait until here because a restart destroys the scenery and
    // effects used above and changes the World they were compared with.
    replace_newest_entrant(run, world);
    battle_loop_restart(run, world, dev_battle_loop());
    // Drops the copy's hold on the battle data, so the old World does not keep a fight's data
    // alive between ticks.
    previous.battle_data.reset();
    add_step_span(run, start_ns);
}
