/*
 * Puts a whole effects state back to its start of fight in place. fx_reset seeds two generators
 * from one number, leaves the emitters to emitter_system_reset and the fighters to
 * fx_reset_fighter, and clears the other lists itself. The tables must be loaded first, since the
 * emitter system takes its records from them. Stored handles go to kNoEmitter in the same run that
 * stops the emitters they named.
 */
#include "battle/effects/fx_reset.h"

#include "battle/effects/fx_state.h"

namespace {

constexpr std::uint32_t kFxSeedMultiplier = 625341585u;
constexpr std::int32_t kFxTrailHoldHead = 32;
constexpr std::int32_t kFxBreakDelay = 10;
constexpr float kFxFlareDistance = 9.0f;
constexpr float kFxLampRadius = 0.01f;
constexpr float kFxLampAway = -1000.0f;

void fx_reset_fighter(FighterFx& f)
{
    // The default must come first: it overwrites the whole fighter, and the lines below then set
    // the idle values, -1 for timers and kNoEmitter for handles.
    f = FighterFx{};
    f.prev_state = -1;
    f.settle_timer = -1;
    f.air_timer = -1;
    for (int k = 0; k < FighterFx::kFeet; ++k) {
        f.skid_emitters[k] = kNoEmitter;
        f.dust_timers[k] = -1;
        f.dust_emitters[k] = kNoEmitter;
    }
    for (int k = 0; k < FighterFx::kExhausts; ++k) {
        f.exhausts[k] = FxExhaust{kNoEmitter, kNoEmitter, kNoEmitter};
        f.exhaust_timers[k] = -1;
    }
    // The list holds bare pointers, which carry no length, so the two entries of each are written
    // by hand.
    for (EmitterHandle* list : {f.thrust_emitters, f.flame_emitters, f.lift_emitters})
        list[0] = list[1] = kNoEmitter;
    for (EmitterHandle& h : f.hover_emitters)
        h = kNoEmitter;
    for (EmitterHandle& h : f.muzzle_emitters)
        h = kNoEmitter;
    for (EmitterHandle& h : f.wreck_emitters)
        h = kNoEmitter;
    for (BreakSlot& slot : f.breaks) {
        for (int k = 0; k < 4; ++k) {
            slot.arcs_a[k] = kNoEmitter;
            slot.arcs_b[k] = kNoEmitter;
            slot.delays_a[k] = kFxBreakDelay;
            slot.delays_b[k] = kFxBreakDelay;
        }
    }
    for (GlowSlot& glow : f.glows) {
        glow.trail = -1;
        glow.model = -1;
        glow.matrix = kFxIdentity;
        glow.prev_matrix = kFxIdentity;
    }
}

} // namespace

void emitter_system_reset(EmitterSystem& system, const EffectsTables& tables, std::uint32_t seed)
{
    // The address is kept, so the tables must stay in place for as long as the system uses them.
    system.tables = &tables;
    system.records = tables.particles;
    system.spawn_cursor = 0;
    system.spawn_serial = 0;
    system.seed = seed;
    // An emitter's other fields and its particles are set again when it next starts.
    for (Emitter& emitter : system.pool) {
        emitter.active = false;
        emitter.serial = -1;
        emitter.flags = 0;
    }
    system.billboards.clear();
}

// Kept as they were: the sprites, marks, emitters and particles past their switches, the
// lamp cursor, the first two family codes and the craft matrices, which the next start of
// each writes before anything reads them.
void fx_reset(FxState& fx, std::int32_t stage_selector, std::int32_t seed)
{
    fx.random.state = std::uint32_t(seed);
    // Unsigned arithmetic wraps, so any seed is defined. Seed 0 leaves the shared stream at state
    // 0 and gives the emitters seed 1.
    emitter_system_reset(fx.emitter_system, fx.tables, std::uint32_t(seed) * kFxSeedMultiplier + 1u);

    for (FxSprite& sprite : fx.sprites)
        sprite.active = false;
    fx.sprite_spin = 0.0f;
    fx.mark_next = 0;
    // fx_marks_draw reads just the first mark_count marks, so a count of 0 hides the old ones
    // without clearing them.
    fx.mark_count = 0;
    fx.mark_angle = 0.0f;

    for (FxTrail& trail : fx.trails) {
        trail = FxTrail{};
        trail.colour = -1;
        trail.hold = kFxTrailHoldHead;
        trail.owner = -1;
    }
    for (FxDecal& decal : fx.decals) {
        decal.matrix = kFxIdentity;
        decal.life = 0;
        decal.frame = -1;
        decal.fade = 0.0f;
    }
    for (FxBubble& bubble : fx.bubbles)
        bubble = FxBubble{};
    fx.bubble_phase = 0.0f;
    fx.bubble_scroll = 0.0f;
    fx.bubble_wave = 1.0f;

    for (auto& queue : fx.overlay_queues)
        for (OverlayEntry& entry : queue)
            entry = OverlayEntry{};
    fx.flare = FxFlare{};
    fx.flare.distance = kFxFlareDistance;
    fx.flare.screen_point[0] = -1.0f;
    fx.flare.screen_point[1] = -1.0f;

    for (FxLamp& lamp : fx.lamps)
        lamp = FxLamp{Vec3f{0.0f, kFxLampAway, 0.0f}, 0, kFxLampRadius, false};

    FxCraft& craft = fx.craft;
    for (EmitterHandle& h : craft.craft_emitters)
        h = kNoEmitter;
    craft.craft_state = 0;
    // craft_families_start passes over a place whose handle is not kNoEmitter, so a handle left
    // from an earlier fight would keep that emitter from starting.
    for (EmitterHandle& h : craft.family_emitters)
        h = kNoEmitter;
    // Code 2 gates the last family in craft_families_follow, where -1 means resting.
    craft.family_codes[2] = -1;
    for (std::int32_t& flag : craft.family_flags)
        flag = 0;
    for (FxFollower& follower : craft.followers)
        follower = FxFollower{};

    for (FighterFx& fighter : fx.fighters)
        fx_reset_fighter(fighter);

    fx.models.clear();
    fx.screen_sprites.clear();
    // Events still waiting belong to the fight that ended and must not start effects in the next
    // one.
    fx.pending_stage_events.clear();
    fx.pending_combat_events.clear();
    for (ShotTrailLink& link : fx.shot_trails)
        link = ShotTrailLink{};
    for (FxShell& shell : fx.debris)
        shell = FxShell{};
    fx.debris_next = 0;
    for (bool& flag : fx.casing_flags)
        flag = false;
    for (int k = 0; k < FxState::kShots; ++k) {
        fx.shots[k] = ShotModel{};
        fx.shots_previous[k] = ShotModel{};
    }
    fx.update_count = 0;
    fx.steps_since_update = 0;
    fx.stage_selector = stage_selector;
}
