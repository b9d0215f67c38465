/*
 * Drives the effects of a fight from the simulation's steps. Each step captures shots and bubbles
 * and gathers events and foot contacts into FxState; steps with an odd count then run one update
 * over what has gathered. An update switches the lamps off, hands the events to their handlers,
 * lets the test spawner add to them, and runs the passes in a fixed order with the emitters last.
 * The passes come in through FxPasses, so a caller can supply its own.
 */
#include "battle/effects/effects_updates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/effects/fighter_motion_markers.h"
#include "battle/effects/fx_lamps.h"
#include "battle/effects/fx_passes.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kFxSpawnLampColour = 0xFFFF8000u;
constexpr float kFxSpawnLampRadius = 12.0f;
constexpr float kFxSpawnHeight = 1.0f;
constexpr int kFxOverlayBurst = 15;
constexpr float kFxOverlaySpeedMax = 3.0f;
constexpr float kFxOverlayPlaceMax = 300.0f;
constexpr std::int32_t kFxOverlayNoiseKinds = 30;
constexpr std::int32_t kFxOverlayLineKinds = 3;

// Nothing changes the switches during a run: the environment is read at a fight's first step.
const FxSwitches& fx_switches_of(FxState& fx)
{
    if (!fx.switches.read)
        fx.switches = fx_switches_from_environment();
    return fx.switches;
}

std::int32_t fx_active_emitters(const EmitterSystem& system)
{
    std::int32_t count = 0;
    for (const Emitter& emitter : system.pool)
        count += emitter.active ? 1 : 0;
    return count;
}

void fx_trace_combat(const World& world, const CombatEvent& event)
{
    // Other kinds of combat event are still handled, but leave no trace line.
    if (event.kind != CombatEvent::kImpact && event.kind != CombatEvent::kMuzzle)
        return;
    std::printf(
        "fx step %lld combat %s slot %d value %d effect %d\n", static_cast<long long>(world.step_count),
        event.kind == CombatEvent::kImpact ? "impact" : "muzzle", event.slot, event.value, event.effect);
}

// The test spawner: a burst of screen overlays, or an effect set with a lamp, in front of
// fighter 0 (or the camera) every period updates.
void fx_test_spawn(FxState& fx, const World& world, const FxSwitches& switches, const FxPasses& passes)
{
    // Period 60 spawns at update counts 1, 61, 121 and so on. The test for 0 comes first because
    // the remainder would otherwise divide by it.
    if (switches.period <= 0 || fx.update_count % switches.period != 1)
        return;
    const FighterSlot& lead = world.fighters[0];
    const bool fighter = lead.in_use != 0;
    const std::int32_t camera[3] = {world.camera.x, world.camera.y, world.camera.z};
    const std::int32_t* origin = fighter ? lead.position : camera;
    const std::int32_t yaw = fighter ? static_cast<std::int32_t>(lead.heading) : world.camera.yaw;
    const float angle = fixed::to_float(fixed::angle_to_radians16(yaw));
    const Vec3f base = fixed_to_draw_vec3(origin[0], origin[1], origin[2]);
    // Forward is (sin, -cos) in drawing space: at angle 0 the point lies distance towards negative
    // z, and a quarter turn puts it towards positive x.
    const Vec3f p{base.x + std::sin(angle) * switches.distance, base.y + kFxSpawnHeight,
                  base.z - std::cos(angle) * switches.distance};

    // A negative set number selects the overlay burst: 15 rounds, each adding one overlay of
    // either sort.
    if (switches.set < 0) {
        for (int i = 0; i < kFxOverlayBurst; ++i) {
            // The draws go into locals because C++ leaves the order of argument evaluation open;
            // drawn inside the call, the same seed could give different overlays. The remainder
            // plus 1 makes kinds start at 1: a draw of 64 gives noise kind 5, or line kind 2.
            const float speed = fx_rand_float(fx.random, kFxOverlaySpeedMax);
            std::int32_t n = fx_rand(fx.random);
            float x = fx_rand_float(fx.random, kFxOverlayPlaceMax);
            passes.overlay_add(fx, n % kFxOverlayNoiseKinds + 1, 0, x, speed);
            n = fx_rand(fx.random);
            x = fx_rand_float(fx.random, kFxOverlayPlaceMax);
            passes.overlay_add(fx, n % kFxOverlayLineKinds + 1, 1, x, 0.0f);
        }
        return;
    }
    const EmitterHandle h = passes.start_effect_set(fx.emitter_system, switches.set, p, p);
    // The number comes from the switches and may lie past the table's end, so it is checked before
    // indexing.
    if (std::size_t(switches.set) < fx.tables.effect_sets.size())
        for (const std::int32_t kind : fx.tables.effect_sets[std::size_t(switches.set)].sprites)
            passes.sprite_start(fx, kind, p, switches.scale);
    passes.set_matrix(fx.emitter_system, h, kFxIdentity);
    fx_lamp_add(fx, p, kFxSpawnLampColour, kFxSpawnLampRadius);
}

} // namespace

void fx_overlay_seat_update(FxState& fx, const World& world)
{
    fx.overlay_seat = world.stage.shake_seat;
    const FxSwitches& switches = fx_switches_of(fx);
    if (switches.seat_forced)
        fx.overlay_seat = switches.seat;
}

void fx_step_update(FxState& fx, const World& previous, const World& world)
{
    fx_step_update_with(fx, previous, world, fx_passes_default());
}

void fx_step_update_with(FxState& fx, const World& previous, const World& world, const FxPasses& passes)
{
    // Must come first: it also fills fx.switches from the environment, which the next line reads
    // directly.
    fx_overlay_seat_update(fx, world);
    const FxSwitches& switches = fx.switches;
    // These two run before the odd-step test, so they see the steps between updates too.
    passes.shot_models_build(fx, world);
    passes.bubbles_capture(fx, world);

    const StageState& stage = world.stage;
    // Keeps the copied range within the event array whatever the count says.
    const std::int32_t stage_events = std::clamp(stage.event_count, 0, StageState::kEvents);
    fx.pending_stage_events.insert(fx.pending_stage_events.end(), stage.events, stage.events + stage_events);
    // Without battle data there are no combat events or foot contacts to gather, but stage events
    // still count.
    if (world.battle_data != nullptr) {
        const CombatBlock& combat = world.combat;
        const std::int32_t combat_events = std::clamp(combat.event_count, 0, CombatBlock::kEvents);
        fx.pending_combat_events.insert(fx.pending_combat_events.end(), combat.events,
                                        combat.events + combat_events);
        // Combined with OR, so a foot that lands on an even step is still marked when the update
        // runs on the next one.
        for (int i = 0; i < FxState::kFighters; ++i)
            fx.fighters[i].contact_bits |= static_cast<std::int32_t>(
                fighter_motion_markers(world, previous.fighters[i], world.fighters[i]));
    }
    fx.steps_since_update += 1;
    // Step 6 stops here with its events stored; step 7 adds its own and handles both, those of
    // step 6 first.
    if (world.step_count % 2 == 0)
        return;

    // Has to precede the handlers and the spawner, or lamps they light in this update would be put
    // out again.
    for (FxLamp& lamp : fx.lamps)
        lamp.on = false;
    fx.steps_since_update = 0;
    fx.models.clear();

    // By index: a handler may not keep references into the lists.
    for (std::size_t i = 0; i < fx.pending_combat_events.size(); ++i) {
        // A copy, since a handler that appends an event may move the list's storage. The size is
        // read anew each round, so such an event is handled in this update.
        const CombatEvent event = fx.pending_combat_events[i];
        if (switches.trace)
            fx_trace_combat(world, event);
        passes.combat_event(fx, world, event);
    }
    for (std::size_t i = 0; i < fx.pending_stage_events.size(); ++i) {
        const StageEvent event = fx.pending_stage_events[i];
        passes.stage_event(fx, world, event);
        passes.stage_event_late(fx, event);
    }
    fx.pending_stage_events.clear();
    fx.pending_combat_events.clear();
    if (switches.spawner)
        fx_test_spawn(fx, world, switches, passes);

    passes.fighter_fx(fx, world);
    passes.lamp_glows(fx, world);
    passes.part_breaks(fx, world);
    passes.follow(fx, world);
    passes.decals(fx, world);
    passes.bubbles(fx, world);
    passes.debris(fx);
    passes.sprites(fx);
    passes.craft_and_props(fx, world);
    passes.trails_age(fx);
    passes.screen_overlays(fx);
    // Last, so emitters started by the events or the spawner take part in this same update.
    passes.emitters(fx.emitter_system);

    if (switches.trace) {
        std::printf("fx update %lld: %d emitters, %zu billboards\n", static_cast<long long>(fx.update_count),
                    fx_active_emitters(fx.emitter_system), fx.emitter_system.billboards.size());
        // Flushed so the trace appears at once even when the output goes to a pipe or file.
        std::fflush(stdout);
    }
    fx.update_count += 1;
}
