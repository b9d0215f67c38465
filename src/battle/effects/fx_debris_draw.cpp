/*
 * Ejects a shell from a fighter's weapon and draws the live ones. debris_start reads the eject
 * point and direction from the fighter's model data, carries both through the pose of the weapon
 * node and fills a free entry of fx.debris. debris_update then moves and ages that entry, and
 * debris_draw blends between its last two positions; a life of 0 marks a free entry in all three.
 */
#include "battle/effects/fx_debris_draw.h"

#include <algorithm>
#include <numbers>

#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_frame_matrix.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_world_fields.h"
#include "model/mat4_transform.h"
#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kShellModel = 923;
// debris_update takes 2 off per update, so a shell lasts 20 updates.
constexpr float kShellLife = 40.0f;
constexpr float kShellSpeed = 0.05f;
constexpr int kEjectPoints = 0;
constexpr int kEjectDirections = 1;

} // namespace

int debris_part_node_count(std::int32_t count)
{
    return std::clamp<std::int32_t>(count, 0, FighterPose::kBlocks);
}

void debris_start(FxState& fx, const World& world, int fighter, int weapon_slot)
{
    if (world.battle_data == nullptr || fighter < 0 || fighter >= World::kFighters || weapon_slot < 0 ||
        weapon_slot >= FighterModel::kMounts)
        return;
    const FighterSlot& f = world.fighters[fighter];
    const FighterModel* pose = build_pose_find(*world.battle_data, f.loadout_id);
    const WeaponSlot& slot = f.combat.slots[weapon_slot];
    if (pose == nullptr || slot.row == nullptr)
        return;
    const std::int32_t b = fx_eject_index(slot);
    const std::vector<MuzzleEntry>& points = pose->block_entries[weapon_slot][kEjectPoints];
    const std::vector<MuzzleEntry>& directions = pose->block_entries[weapon_slot][kEjectDirections];
    // The point and its direction are paired by index, so b has to be valid in both lists.
    if (b < 0 || std::size_t(b) >= points.size() || std::size_t(b) >= directions.size())
        return;
    const MuzzleEntry& point = points[std::size_t(b)];
    const std::int32_t c = point.node;
    // A record's count can name more nodes than the sixteen transforms it holds.
    if (c < 0 || c >= debris_part_node_count(f.pose.block_frame_counts[weapon_slot]))
        return;
    int found = -1;
    // The search starts after the entry used last and wraps round; when every entry is live, the
    // new shell is dropped and no live one is replaced.
    for (int n = 0; n < FxState::kDebris; ++n) {
        const int k = (fx.debris_next + n) % FxState::kDebris;
        if (fx.debris[k].life == 0.0f) {
            found = k;
            break;
        }
    }
    if (found < 0)
        return;
    fx.debris_next = (found + 1) % FxState::kDebris;

    const Mat4 node = fixed_frame_to_draw(f.pose.block_frames[weapon_slot][c]);
    const Vec3f at = fixed_to_draw_vec3(point.x, point.y, point.z);
    Mat4 move;
    mat4_translation(move, at.x, at.y, at.z);
    Mat4 w;
    mat4_multiply(w, move, node);
    FxShell& shell = fx.debris[found];
    shell.life = kShellLife;
    Mat4 twice;
    mat4_scale(twice, 2.0f, 2.0f, 2.0f);
    // Only the drawn matrix is doubled; the velocity below comes from w, so the scale does not
    // speed the shell up.
    mat4_multiply(shell.matrix, twice, w);
    shell.previous_position = mat4_translation_of(shell.matrix);
    const float r0 = float(fx_rand(fx.random));
    Mat4 turn;
    // A roll of 0 turns the direction by about -0.157 radians and one of 32767 by about +0.157, 9
    // degrees each way.
    mat4_rotation_z(turn, (r0 / 32767.0f - 0.5f) * std::numbers::pi_v<float> * 0.1f);
    Mat4 turned;
    mat4_multiply(turned, turn, w);
    const MuzzleEntry& dir = directions[std::size_t(b)];
    const Vec3f d = fixed_to_draw_vec3(dir.x, dir.y, dir.z);
    const Vec3f v = mat4_transform_vector(d, turned);
    shell.velocity = {v.x * kShellSpeed, v.y * kShellSpeed, v.z * kShellSpeed};
}

void debris_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float t)
{
    for (const FxShell& shell : fx.debris) {
        if (shell.life == 0.0f)
            continue;
        Mat4 m = shell.matrix;
        const Vec3f p = shell.previous_position;
        // Only the position is blended: from 4 to 6 with t at 0.25 gives 4.5.
        m[12] = p.x + (shell.matrix[12] - p.x) * t;
        m[13] = p.y + (shell.matrix[13] - p.y) * t;
        m[14] = p.z + (shell.matrix[14] - p.z) * t;
        fx_model_draw(fx.assets, kShellModel, m, 2, 0, 0xFFFFFFFFu, view, items);
    }
}
