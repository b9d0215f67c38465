/*
 * Turns combat events into visible effects, with fx_combat_event choosing the handler by the
 * event's kind. Emitters, decals and part breaks go through FxCombatCalls, while lamps, marks,
 * flash models and casing flags go straight into FxState. Impacts and muzzle flashes convert the
 * fixed-point position and direction to drawing space and build a set of axes around the
 * direction. The overloads without a calls argument forward with the fight's own table.
 */
#include "battle/effects/fx_combat_events.h"

#include <cmath>

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/fx_combat_calls.h"
#include "battle/effects/fx_lamps.h"
#include "battle/effects/fx_marks.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "model/vec3_ops.h"
#include "world/data/battle_weapon_row.h"
#include "world/fighter/unit_reset.h"
#include "world/weapons/unit_pose_update.h"
#include "world/world.h"

namespace {

// A direction shorter than this cannot be normalised and is replaced by a fixed one.
constexpr float kCombatTiny = 1e-6f;
constexpr std::uint32_t kImpactLampColour = 0xFFFF8000u;
constexpr float kImpactLampRadius = 12.0f;
constexpr float kImpactMarkScale = 0.25f;
constexpr std::uint32_t kHitDecal = 0x2000u;
constexpr std::uint32_t kHitNoMark = 0x36400u;
constexpr std::uint8_t kLookNoMark = 0x1u;
constexpr std::uint8_t kLookLamp = 0x2u;
constexpr int kMuzzleNone = 6;
constexpr int kMuzzleLaser = 5;
constexpr int kBehaviorLastShot = 4; // 0..4 throw casings
constexpr int kShotModelLast = 15;
constexpr int kShotModelSmall = 6;
constexpr int kMuzzleSetSmall = 36;
constexpr int kMuzzleSetLarge = 37;
constexpr int kLaserMuzzleSet = 35;
constexpr int kWreckFirstSet = 52;
constexpr int kWreckSpriteSet = 15;
constexpr std::uint32_t kMuzzleLampColour = 0x00FFFFFFu;
constexpr float kMuzzleLampRadius = 10.0f;
constexpr float kMuzzleModelScale = 3.0f;

// The impact's look and scorch bits travel in the event's first extra word, its surface
// bits in the second.
std::uint8_t combat_look_flags(const CombatEvent& event)
{
    // Keeps the low eight bits only: 0x102 gives 0x02.
    return std::uint8_t(std::uint32_t(event.aux_a));
}

std::uint32_t combat_hit_flags(const CombatEvent& event)
{
    return std::uint32_t(event.aux_b);
}

// The vectors become the matrix rows: a model's x, y and z axes map to a, b and c, and its origin
// to p.
Mat4 combat_axes(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& p)
{
    return {a.x, a.y, a.z, 0.0f, b.x, b.y, b.z, 0.0f, c.x, c.y, c.z, 0.0f, p.x, p.y, p.z, 1.0f};
}

// Scales the model about its own origin; with the scale applied first, the translation in m stays
// as it is.
Mat4 combat_scaled(const Mat4& m, float s)
{
    Mat4 size;
    mat4_scale(size, s, s, s);
    Mat4 out;
    mat4_multiply(out, size, m); // the scale first
    return out;
}

// Ends the fighter's muzzle and break emitters, then starts the wreck's sets 52, 53 and 54 two
// units above its position.
void combat_wreck(FxState& fx, const World& world, std::int32_t slot, const FxCombatCalls& calls)
{
    if (slot < 0 || slot >= FxState::kFighters)
        return;
    FighterFx& r = fx.fighters[std::size_t(slot)];
    for (EmitterHandle& h : r.muzzle_emitters) {
        calls.kill(fx, h, false);
        // Dropping the handle along with the emitter keeps the slot from referring to something
        // already ended.
        h = kNoEmitter;
    }
    for (BreakSlot& b : r.breaks) {
        for (int i = 0; i < 4; ++i) {
            calls.kill(fx, b.arcs_a[i], false);
            b.arcs_a[i] = kNoEmitter;
            // The delay is reset with its arc, so that the two stay matched.
            b.delays_a[i] = -1;
        }
        for (int i = 0; i < 4; ++i) {
            calls.kill(fx, b.arcs_b[i], false);
            b.arcs_b[i] = kNoEmitter;
            b.delays_b[i] = -1;
        }
    }
    const Vec3f q = vec3_add(fixed_to_draw_vec3(world.fighters[slot].position), Vec3f{0.0f, 2.0f, 0.0f});
    bool all = true;
    for (int i = 0; i < 3; ++i) {
        // Each set is started even if an earlier one failed; the failure only holds back the
        // sprite set below.
        r.wreck_emitters[i] = calls.start_effect_set(fx, kWreckFirstSet + i, q, q);
        all = all && emitter_handle_slot(r.wreck_emitters[i]) != -1; // none when the start failed
    }
    if (all)
        calls.start_effect_set_with_sprites(fx, kWreckSpriteSet, q, q, 1.0f);
    // Set whether or not the emitters could be started.
    r.wrecked = true;
}

} // namespace

void fx_impact(FxState& fx, const CombatEvent& event)
{
    fx_impact(fx, event, fx_combat_calls());
}

// Lamp, surface trace and effect set are decided separately, so an impact without a valid effect
// row can still light a lamp or leave a decal.
void fx_impact(FxState& fx, const CombatEvent& event, const FxCombatCalls& calls)
{
    const Vec3f p = fixed_to_draw_vec3(event.position);
    Vec3f d = fixed_to_draw_vec3(event.direction);
    // Without a usable direction the impact faces straight up.
    if (vec3_length(d) < kCombatTiny)
        d = {0.0f, 1.0f, 0.0f};
    d = vec3_normalize(d);
    // The helper axis must not be nearly parallel to d, or the cross product shrinks towards zero.
    // For d = (0, 1, 0) the square is 1, so z is used instead.
    const Vec3f up = d.y * d.y < 0.9f ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{0.0f, 0.0f, 1.0f};
    const Vec3f x = vec3_normalize(vec3_cross(up, d));
    const Vec3f y = vec3_normalize(vec3_cross(d, x));

    const std::uint8_t look = combat_look_flags(event);
    const std::uint32_t hit = combat_hit_flags(event);
    if ((look & kLookLamp) != 0)
        fx_lamp_add(fx, p, kImpactLampColour, kImpactLampRadius);

    const bool valid = event.effect >= 0 && std::size_t(event.effect) < fx.tables.impact_fx.size();
    // An index outside the table gets a row with set -1, which ends the function before an effect
    // set starts.
    const ImpactFx row = valid ? fx.tables.impact_fx[std::size_t(event.effect)] : ImpactFx{1.0f, -1, false};
    // At most one of mark and decal is placed. kHitNoMark contains the decal bit 0x2000, so a hit
    // with that bit never leaves a mark.
    if (valid && row.mark && (look & kLookNoMark) == 0 && (hit & kHitNoMark) == 0) {
        fx_mark_add(fx, 0, d, p, kImpactMarkScale);
    } else if ((hit & kHitDecal) != 0) {
        // The decal's middle axis is d, and its origin lies half a unit back against d.
        calls.decal_add(fx, combat_axes(y, d, x, vec3_sub(p, vec3_scale(d, 0.5f))));
    }
    if (event.effect == -1 || row.effect_set == -1)
        return;
    // An event value of 2 moves the start 1.5 units along d.
    const Vec3f s = event.value == 2 ? vec3_add(p, vec3_scale(d, 1.5f)) : p;
    calls.start_effect_set_with_sprites(fx, row.effect_set, s, s, row.scale);
    // Must directly follow the start, because it acts on whichever emitter was started last. The
    // matrix only turns; the place was given to the start.
    calls.set_matrix_last_started(fx, combat_axes(y, d, x, Vec3f{}));
}

void fx_muzzle(FxState& fx, const World& world, const CombatEvent& event)
{
    fx_muzzle(fx, world, event, fx_combat_calls());
}

// Shows one shot from a mount: casing flag, flash model and muzzle emitter. Each early return
// skips only what comes after it.
void fx_muzzle(FxState& fx, const World& world, const CombatEvent& event, const FxCombatCalls& calls)
{
    const std::int32_t slot = event.slot;
    const std::int32_t mount = event.value;
    // These bounds also protect the casing flag and muzzle emitter indices below.
    if (slot < 0 || slot >= FxState::kFighters || mount < 0 || mount > 3)
        return;
    // Parts are counted five to a fighter but casing flags four: slot 1, mount 2 is part 7 and
    // flag 6.
    const WeaponSlot& weapon = fighter_part_slot(world, slot * 5 + mount);
    if (weapon.row == nullptr)
        return;
    const BattleWeaponRow& row = *weapon.row;
    // Comes before the muzzle check, so a weapon without a flash still gets its casing flag.
    if (row.behavior <= kBehaviorLastShot)
        fx.casing_flags[std::size_t(slot * 4 + mount)] = true;
    if (row.muzzle_fx == kMuzzleNone)
        return;

    Vec3f p = fixed_to_draw_vec3(event.position);
    Vec3f d = fixed_to_draw_vec3(event.direction);
    // The event may name another muzzle; setting it on a copy leaves the world's weapon unchanged.
    // A negative effect keeps the weapon's own index.
    WeaponSlot copy = weapon;
    if (event.effect >= 0)
        copy.muzzle_index = event.effect;
    UnitPose pose;
    // The event's own position and direction stand when no pose can be worked out.
    if (unit_pose_update(world, slot, copy, pose)) {
        p = fixed_to_draw_vec3(pose.position);
        d = fixed_to_draw_vec3(pose.direction);
    }
    if (vec3_length(d) < kCombatTiny)
        d = {0.0f, 0.0f, 1.0f};
    d = vec3_normalize(d);
    const Vec3f up = d.y * d.y < 0.9f ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{1.0f, 0.0f, 0.0f};
    const Vec3f x = vec3_normalize(vec3_cross(up, d));
    // Already of unit length, since d and x are unit vectors at right angles.
    const Vec3f y = vec3_cross(d, x);
    const Mat4 b = combat_axes(x, y, d, p);

    // A muzzle_fx without a case adds no model, but the emitter part below still runs.
    switch (row.muzzle_fx) {
    case 0:
        fx.models.push_back(FxModel{926, combat_scaled(b, kMuzzleModelScale), false});
        fx_lamp_add(fx, p, kMuzzleLampColour, kMuzzleLampRadius);
        break;
    case 1:
        fx.models.push_back(FxModel{927, combat_scaled(b, kMuzzleModelScale), false});
        break;
    case 2:
        fx.models.push_back(FxModel{1011, combat_scaled(b, kMuzzleModelScale), false});
        break;
    case kMuzzleLaser:
        // The laser model keeps its own size, unlike the flashes above, which are scaled by 3.
        fx.models.push_back(FxModel{261, b, true});
        calls.start_effect_set_with_sprites(fx, kLaserMuzzleSet, p, p, 1.0f);
        break;
    default:
        break;
    }

    const std::int32_t k = row.shot_model;
    if (k > kShotModelLast)
        return;
    EmitterHandle& held = fx.fighters[std::size_t(slot)].muzzle_emitters[mount];
    // A further shot while the mount's emitter still exists rewinds it and sets it emitting again,
    // so repeated fire does not pile up emitters.
    if (Emitter* e = calls.get(fx, held)) {
        e->age = 0;
        e->accumulator = 0.0f;
        e->rate_cursor[0] = e->rate_cursor[1] = 0;
        // Clears a pending stop and sets emitting, leaving the other state bits alone.
        e->state = (e->state & ~kEmitterStopping) | kEmitterEmitting;
        return;
    }
    // Shot models up to 6 use set 36, and 7 to 15 use set 37. The handle is kept so that the next
    // shot can find this emitter.
    held = calls.start_effect_set(fx, k > kShotModelSmall ? kMuzzleSetLarge : kMuzzleSetSmall, p, p);
    calls.set_matrix(fx, held, combat_axes(x, y, d, Vec3f{}));
}

void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event)
{
    fx_combat_event(fx, world, event, fx_combat_calls());
}

// The meaning of event.value depends on the kind: the mount for a muzzle event, the part for a
// break, and a switch for the start offset in an impact.
void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event, const FxCombatCalls& calls)
{
    switch (event.kind) {
    case CombatEvent::kImpact:
        fx_impact(fx, event, calls);
        break;
    case CombatEvent::kMuzzle:
        fx_muzzle(fx, world, event, calls);
        break;
    case CombatEvent::kDestroyed:
        combat_wreck(fx, world, event.slot, calls);
        break;
    case CombatEvent::kBreak:
        calls.break_start(fx, event.slot, event.value);
        break;
    default:
        break; // the other kinds show nothing here
    }
}
