/*
 * Turns the simulation's shot records into one drawable snapshot per shot, and keeps the preceding
 * snapshot for blending. It must run once per step: a second call in the same step would push the
 * older snapshot out and leave two alike.
 */
#include "battle/effects/shot_models.h"

#include <algorithm>

#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_world_fields.h"
#include "world/fighter/unit_reset.h"
#include "world/weapons/shots.h"
#include "world/world.h"

// The effects keep one record per simulation shot and fighter, indexed alike.
static_assert(FxState::kShots == CombatBlock::kShots);
static_assert(FxState::kFighters == World::kFighters && FxState::kBubbles == World::kFighters);

namespace {

constexpr std::int32_t kShotFlying = 1;
constexpr std::int32_t kShotExploding = 3;
constexpr std::int32_t kBeamWeapon = 5;
constexpr std::int32_t kLastShotWeapon = 4;

void shot_model_column(Mat4& m, int column, const std::int32_t (&v)[3])
{
    // Column 3 is the position and takes 1 as its fourth element; the three axes take 0.
    const Vec3f d = fixed_to_draw_vec3(v[0], v[1], v[2]);
    m[std::size_t(4 * column)] = d.x;
    m[std::size_t(4 * column + 1)] = d.y;
    m[std::size_t(4 * column + 2)] = d.z;
    m[std::size_t(4 * column + 3)] = column == 3 ? 1.0f : 0.0f;
}

} // namespace

void shot_models_build(FxState& fx, const World& world)
{
    // The two snapshots are arrays of the state, exchanged element by element.
    std::swap(fx.shots, fx.shots_previous);
    // Clearing comes before the early return, so a World without battle data leaves no shot to
    // draw. Records skipped below stay at kind 0.
    std::fill(std::begin(fx.shots), std::end(fx.shots), ShotModel{});
    if (world.battle_data == nullptr)
        return;
    const std::size_t looks = fx.tables.shot_looks.size();
    for (int i = 0; i < FxState::kShots; ++i) {
        const ShotRecord& shot = world.combat.shots[i];
        if (shot.state == 0 || shot.owner < 0)
            continue;
        const WeaponSlot& slot = fighter_part_slot(world, shot.owner);
        if (slot.row == nullptr)
            continue;
        ShotModel& out = fx.shots[i];
        out.source_slot = shot.owner;
        shot_model_column(out.matrix, 0, shot.right);
        shot_model_column(out.matrix, 1, shot.up);
        shot_model_column(out.matrix, 2, shot.forward);
        shot_model_column(out.matrix, 3, shot.origin);
        out.age = fixed::to_float(fx_shot_age(shot));
        out.extent = fixed::to_float(fx_shot_extent(shot));
        const std::int32_t kind = fx_weapon_kind(slot);
        // The blast is tested first, so an exploding sphere is drawn as one whatever the weapon,
        // and its extent comes from the slot's curve at the shot's age.
        if (shot.state == kShotExploding && fx_shot_blast_kind(shot) == kFxBlastSphere) {
            out.kind = 2;
            out.extent = fixed::to_float(curve_lerp_fixed(fx_shot_age(shot), slot));
        } else if (kind == kBeamWeapon) {
            // Just the one shot that the slot names as its beam is drawn; the weapon's other
            // records stay at kind 0.
            if (fx_beam_shot(slot) == i && fx_beam_level(slot) > 0) {
                out.kind = 3;
                out.beam_level = fx_beam_level(slot);
            }
        } else if (shot.state == kShotFlying && kind <= kLastShotWeapon) {
            // A look below 0 would index before the table.
            const std::int32_t look = fx_weapon_shot_look(slot);
            if (look >= 0 && std::size_t(look) < looks) {
                out.kind = 1;
                out.look = look;
            }
        }
    }
}
