/*
 * Converts the fixed-point World into the float snapshot that drawing reads. With battle data,
 * every fighter slot is copied into a record, then the main camera and the per-seat cameras are
 * derived from the World's fighters, not from the records. The snapshot is cleared first, and the
 * helpers rely on that because they write only what is valid.
 */
#include "battle/scene/draw_snapshot_build.h"

#include <cmath>

#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fighter_warp.h"
#include "model/scene_matrices.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/fighter_slot_of.h"
#include "world/world.h"

namespace {

constexpr float kChaseBack = 10.0f;
constexpr float kChaseRise = 5.0f;
constexpr float kChaseAhead = 6.0f;
constexpr float kChaseLook = 1.5f;
constexpr int kSimulationNodeSlots = FighterPose::kNodeSlots;
constexpr int kSimulationMounts = PoseBuffer::kMounts;

// The cast reads the upper half of the unsigned range as negative turns, so 0xFFFFFFFF goes in as
// -1, a tiny step backwards, and not as almost a full turn.
float angle(std::uint32_t a)
{
    return fixed::angle_to_float(std::int32_t(a));
}

// Expects a freshly cleared record: node flags are only ever set here, so a reused record would
// keep nodes that the simulation has since dropped.
void fighter_record_fill(FighterDrawRecord& record, const World& world, int slot)
{
    const FighterSlot& f = world.fighters[slot];
    record.present = f.in_use;
    for (int i = 0; i < 3; ++i)
        record.position[i] = fixed::to_float(f.position[i]);
    record.yaw = angle(f.heading);
    record.motion = f.motion;
    record.motion_time = fixed::to_float(std::int32_t(f.motion_time));
    record.state = f.move_state;
    record.torso_turn = -angle(f.torso_yaw);
    record.second_turn = -angle(f.camera.aim_pitch);
    record.lean = fixed::to_float(f.lean);

    PoseBuffer& pose = record.pose;
    // Each bit of a part's mask marks one valid node frame: mask 5 copies slots 0 and 2 and leaves
    // the others with flag 0.
    for (int g = 0; g < FighterPose::kParts; ++g)
        for (int i = 0; i < kSimulationNodeSlots; ++i)
            if ((f.pose.node_masks[g] >> i & 1u) != 0) {
                mat4_from_fixed(pose.nodes[g][i], f.pose.node_frames[g][i]);
                pose.node_flags[g][i] = 1;
            }
    for (int m = 0; m < kSimulationMounts; ++m) {
        mat4_from_fixed(pose.mounts[m], f.pose.mount_frames[m]);
        pose.mount_flags[m] = f.pose.mount_valid[m];
    }
    for (int k = 0; k < PoseBuffer::kWeaponGroups; ++k) {
        const std::int32_t count = f.pose.block_frame_counts[k];
        // The count is clamped to 0..kWeaponNodes before it is stored, so the loop below and later
        // readers of the record stay inside the array.
        const std::int32_t n =
            count < 0 ? 0 : (count > PoseBuffer::kWeaponNodes ? PoseBuffer::kWeaponNodes : count);
        pose.weapon_node_counts[k] = n;
        for (int i = 0; i < n; ++i)
            mat4_from_fixed(pose.weapon_nodes[k][i], f.pose.block_frames[k][i]);
    }
    fighter_warp_fill(world, slot, record);
}

bool slot_present(const World& world, std::int32_t slot)
{
    return slot >= 0 && slot < World::kFighters && world.fighters[slot].in_use != 0;
}

} // namespace

void camera_from_fighter(CameraPose& pose, const FighterSlot& fighter)
{
    pose = CameraPose{};
    const FighterCamera& c = fighter.camera;
    pose.has_target = 1;
    // The chase view is built from position and heading alone. At heading 0 the sine is 0 and the
    // cosine 1, so the eye stands at (x, y + 5, z - 10) and looks at (x, y + 1.5, z + 6).
    if (fighter.seat == kComputerSeat) {
        const float x = fixed::to_float(fighter.position[0]);
        const float y = fixed::to_float(fighter.position[1]);
        const float z = fixed::to_float(fighter.position[2]);
        const float yaw = angle(fighter.heading);
        const float s = std::sin(yaw);
        const float k = std::cos(yaw);
        pose.eye[0] = x - kChaseBack * s;
        pose.eye[1] = y + kChaseRise;
        pose.eye[2] = z - kChaseBack * k;
        pose.target[0] = x + kChaseAhead * s;
        pose.target[1] = y + kChaseLook;
        pose.target[2] = z + kChaseAhead * k;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        pose.eye[i] = fixed::to_float(std::int32_t(c.eye[i]));
        // The look offset is taken off the target only, and still in fixed point, so the
        // conversion to float happens once, on the difference.
        pose.target[i] =
            fixed::to_float(fixed::wrap_sub(std::int32_t(c.target[i]), std::int32_t(c.look_offset[i])));
    }
}

// Writes a yaw and pitch instead of a target point, so has_target keeps the value a default
// CameraPose gives it.
void camera_from_free_camera(CameraPose& pose, const FreeCamera& camera)
{
    pose = CameraPose{};
    pose.eye[0] = fixed::to_float(camera.x);
    pose.eye[1] = fixed::to_float(camera.y);
    pose.eye[2] = fixed::to_float(camera.z);
    pose.yaw = fixed::angle_to_float(camera.yaw);
    pose.pitch = fixed::angle_to_float(camera.pitch);
}

void draw_snapshot_build(DrawSnapshot& snapshot, const World& world, std::int32_t followed_slot)
{
    snapshot = DrawSnapshot{};
    if (!world.battle_data) {
        camera_from_free_camera(snapshot.camera, world.camera);
        return;
    }
    for (int slot = 0; slot < kDrawFighterCount; ++slot)
        fighter_record_fill(snapshot.fighters[slot], world, slot);

    std::int32_t main = followed_slot;
    // The range is tested before the slot is read, so -1 for nobody followed is fine here. The
    // last fallback, slot 0, is used even when that slot is empty, which keeps the index valid.
    if (!slot_present(world, main))
        main = fighter_slot_of(world, 0);
    if (main < 0)
        main = 0;
    camera_from_fighter(snapshot.camera, world.fighters[main]);
    for (std::int32_t view = 0; view < kDrawViewCount; ++view) {
        const std::int32_t slot = fighter_slot_of(world, view);
        // A seat without a fighter keeps the cleared camera from the reset above.
        if (slot >= 0)
            camera_from_fighter(snapshot.views[view], world.fighters[slot]);
    }
}
