/*
 * Builds the block frames of four weapon mounts, with vector helpers in 16.16 fixed point. Arm
 * mounts 0 and 1 hang from their own mount frames, back mounts 2 and 3 share the tip frame. For
 * each mount the block count is cleared, part motion is advanced unless skipped, and
 * weapon_block_frames then composes the chain from the positions and angles kept in the pose. Back
 * mounts are aimed between those two steps, so the pitch reaches the frames through the stored
 * angles. Mount frames, their valid flags and the tip origin must therefore be set beforehand.
 */
#include "world/pose/weapon_mounts.h"

#include <bit>

#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"
#include "world/fixed/int_ops.h"
#include "world/pose/fighter_pose.h"
#include "world/weapons/weapon_motion.h"

namespace {

constexpr int kArmAlternate[2] = {0, 1}; // mount frames 0x10, 0x20
constexpr int kArmFrame[2] = {2, 3};     // mount frames 0x40, 0x80
constexpr std::int32_t kMaxBlocks = FighterPose::kBlocks;

std::int32_t block_count(const std::vector<MountBlock>& blocks)
{
    return blocks.size() < static_cast<std::size_t>(kMaxBlocks) ? static_cast<std::int32_t>(blocks.size())
                                                                : kMaxBlocks;
}

std::int32_t dot_rounded(const std::int32_t* a, const std::int32_t* b)
{
    // Summed as unsigned because three full-range 64-bit products can pass the signed limit;
    // unsigned addition wraps instead of being undefined.
    const std::uint64_t s = static_cast<std::uint64_t>(std::int64_t{a[0]} * b[0]) +
                            static_cast<std::uint64_t>(std::int64_t{a[1]} * b[1]) +
                            static_cast<std::uint64_t>(std::int64_t{a[2]} * b[2]);
    return fixed::round16_sat(static_cast<std::int64_t>(s));
}

// The alternate frame in the mount frame's own coordinates.
FixedFrame relative_to(const FixedFrame& m, const FixedFrame& alt)
{
    // Dotting with m's axes applies the transpose of its rotation, which is the inverse only while
    // those axes are unit length and perpendicular. When alt is m itself the result is about the
    // identity with a zero origin.
    const std::int32_t* maxes[3] = {m.x_axis, m.y_axis, m.z_axis};
    const std::int32_t* aaxes[3] = {alt.x_axis, alt.y_axis, alt.z_axis};
    FixedFrame r;
    std::int32_t* raxes[3] = {r.x_axis, r.y_axis, r.z_axis};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            raxes[j][i] = dot_rounded(maxes[i], aaxes[j]);
        }
    }
    const std::int32_t d[3] = {fixed::wrap_sub(alt.origin[0], m.origin[0]),
                               fixed::wrap_sub(alt.origin[1], m.origin[1]),
                               fixed::wrap_sub(alt.origin[2], m.origin[2])};
    for (int i = 0; i < 3; ++i) {
        r.origin[i] = dot_rounded(maxes[i], d);
    }
    return r;
}

std::uint64_t shift_rounded(std::uint64_t v, int s)
{
    // Zero is handled apart because the rounding term would otherwise shift by -1.
    return s == 0 ? v : (v + (std::uint64_t{1} << (s - 1))) >> s;
}

using fixed::magnitude;

// The angle, up from the horizontal, of a direction (x, y, z): its tangent is
// sqrt((z y)^2 + (y x)^2) / (x^2 + z^2).
std::uint32_t elevation(std::int64_t x, std::int64_t y, std::int64_t z)
{
    // Signs are dropped here, so the result lies between level and a quarter turn and the caller
    // applies the direction. For (3, 4, 0): a = 0, b = 12, h = 9, giving the tangent 12/9 = 4/3.
    std::uint64_t a = magnitude(z * y);
    std::uint64_t b = magnitude(y * x);
    std::uint64_t h = static_cast<std::uint64_t>(x * x) + static_cast<std::uint64_t>(z * z);
    // Brings a and b to about 30 bits so that the sum of their squares fits in 64. h takes the
    // same shift, which leaves the ratio unchanged.
    const int wide = 64 - std::countl_zero(a | b);
    if (wide > 30) {
        const int s = wide - 30;
        a = shift_rounded(a, s);
        b = shift_rounded(b, s);
        h = shift_rounded(h, s);
    }
    std::uint64_t num = fixed::isqrt(a * a + b * b);
    std::uint64_t den = h;
    const std::uint64_t hi0 = num > den ? num : den;
    if (hi0 == 0) {
        return 0;
    }
    // Cuts the larger term to 32 bits, so that lo << 30 below stays within 62.
    const int over = 64 - std::countl_zero(hi0) - 32;
    if (over > 0) {
        num >>= over;
        den >>= over;
    }
    const std::uint64_t lo = num < den ? num : den;
    const std::uint64_t hi = num < den ? den : num;
    if (hi == 0) {
        return 0;
    }
    // The arctangent is taken of smaller over larger, a ratio of at most 1 with 30 fraction bits;
    // a steep direction is then the quarter turn minus that angle. In the 4/3 case it is a quarter
    // turn less atan(9/12).
    const std::uint32_t m = fixed::atan_ratio(static_cast<std::uint32_t>((lo << 30) / hi));
    return den < num ? fixed::kQuarterTurn - m : m;
}

fixed::Vec3 cross(const fixed::Vec3& a, const fixed::Vec3& b, std::int64_t (&out)[3])
{
    out[0] = std::int64_t{a.y} * b.z - std::int64_t{a.z} * b.y;
    out[1] = std::int64_t{a.z} * b.x - std::int64_t{a.x} * b.z;
    out[2] = std::int64_t{a.x} * b.y - std::int64_t{a.y} * b.x;
    return fixed::normalise(out[0], out[1], out[2]);
}

// Points back mount k (2 or 3) at the lock point or the front point, and pitches its following
// blocks by the summed elevation.
void aim_back_mount(FighterSlot& f, int k, const std::vector<MountBlock>& blocks, std::int32_t& aimed)
{
    FighterPose& pose = f.pose;
    const FixedFrame& tip = pose.mount_frames[kTipFrame];
    const std::int32_t* t = f.combat.takes_lock[k] != 0 ? f.combat.lock_aim_point : f.front_point;
    // Runs from the target to the tip, so the aim frame's z axis points away from the target; dx,
    // dy and dz below run the opposite way.
    const fixed::Vec3 d{fixed::wrap_sub(pose.tip_origin[0], t[0]), fixed::wrap_sub(pose.tip_origin[1], t[1]),
                        fixed::wrap_sub(pose.tip_origin[2], t[2])};
    std::int64_t wide[3];
    const fixed::Vec3 x = cross({tip.y_axis[0], tip.y_axis[1], tip.y_axis[2]}, d, wide);
    const fixed::Vec3 y = cross(d, x, wide);
    const fixed::Vec3 z = fixed::normalise(d.x, d.y, d.z);
    FixedFrame& aim = pose.back_aim_frames[k - 2];
    aim = {{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}, {0, 0, 0}};

    const std::int64_t dx = fixed::wrap_sub(t[0], pose.tip_origin[0]);
    const std::int64_t dy = fixed::wrap_sub(t[1], pose.tip_origin[1]);
    const std::int64_t dz = fixed::wrap_sub(t[2], pose.tip_origin[2]);
    const std::uint32_t e1 = elevation(dx, dy, dz);
    const std::uint32_t e2 = elevation(tip.z_axis[0], tip.z_axis[1], tip.z_axis[2]);
    WeaponSlot& slot = f.combat.slots[k];
    std::uint32_t w = slot.elevation;
    // Unsigned arithmetic lets negative pitches wrap. With slot.elevation 0, a target above by e1
    // = 0x1000 and a tip z axis pointing down by e2 = 0x200, w is 0x1200 and the block angle
    // becomes 0xFFFFEE00.
    w += dy > 0 ? e1 : 0u - e1;
    w += tip.z_axis[1] <= 0 ? e2 : 0u - e2;
    pose.back_aim_angles[k - 2] = static_cast<std::int32_t>(w);
    slot.aim_elevation = w;
    aimed = 0;
    const std::int32_t n = block_count(blocks);
    for (std::int32_t i = 0; i < n; ++i) {
        if ((blocks[static_cast<std::size_t>(i)].flags & MountBlock::kFollows) != 0) {
            pose.block_angles[k][i][0] = 0u - w;
            // Keeps the last following block after the first: followers 0, 2 and 3 give 3. A lone
            // follower at 0 gives 0, the same as none.
            if (i >= 1) {
                aimed = i;
            }
        }
    }
}

} // namespace

std::int32_t weapon_block_frames(const std::vector<MountBlock>& blocks, const std::int32_t (*positions)[3],
                                 const std::uint32_t (*angles)[3], const FixedFrame& mount,
                                 const FixedFrame* alternate, FixedFrame* out)
{
    const std::int32_t n = block_count(blocks);
    for (std::int32_t i = 0; i < n; ++i) {
        FixedFrame local;
        // A following block takes the alternate frame whole and ignores its own position and
        // angles; with no alternate it is placed from them like the others.
        if ((blocks[static_cast<std::size_t>(i)].flags & MountBlock::kFollows) != 0 && alternate != nullptr) {
            local = *alternate;
        } else {
            rotation_from_angles(angles[i][0], angles[i][1], angles[i][2], local);
            for (int c = 0; c < 3; ++c) {
                local.origin[c] = positions[i][c];
            }
        }
        // A parent must come earlier in the list, since its frame has to be written already. The
        // unsigned cast turns -1 into 0xFFFFFFFF, so for block 2 a parent of 1 uses out[1], while
        // -1 or 2 falls back to the mount.
        const std::uint32_t parent = static_cast<std::uint32_t>(blocks[static_cast<std::size_t>(i)].parent);
        const FixedFrame& p = parent < static_cast<std::uint32_t>(i) ? out[parent] : mount;
        out[i] = frame_compose(p, local);
    }
    return n;
}

void arm_mount_frames(FighterSlot& f, const FighterModel& model, bool skip)
{
    FighterPose& pose = f.pose;
    for (int k = 0; k < 2; ++k) {
        // Cleared before the early exits, so a mount passed over reports no blocks rather than the
        // previous count.
        pose.block_frame_counts[k] = 0;
        const std::vector<MountBlock>& blocks = model.blocks[k];
        if (model.mount_present[k] == 0 || blocks.empty()) {
            continue;
        }
        if (!skip) {
            weapon_motion_update(f.combat.slots[k], model.block_motion[k], f.seat != -1,
                                 pose.block_positions[k], pose.block_angles[k], block_count(blocks));
        }
        // Tested after the motion update, so part motion still advances while the mount frame is
        // invalid.
        if (pose.mount_valid[kArmFrame[k]] == 0) {
            continue;
        }
        const FixedFrame& m = pose.mount_frames[kArmFrame[k]];
        const FixedFrame& alt =
            pose.mount_valid[kArmAlternate[k]] != 0 ? pose.mount_frames[kArmAlternate[k]] : m;
        // weapon_block_frames composes local frames onto a parent, so the alternate is first
        // expressed relative to m; a follower hanging directly from the mount then lands back on
        // alt.
        const FixedFrame r = relative_to(m, alt);
        pose.block_frame_counts[k] = weapon_block_frames(blocks, pose.block_positions[k],
                                                         pose.block_angles[k], m, &r, pose.block_frames[k]);
    }
}

void back_mount_frames(FighterSlot& f, const FighterModel& model, bool skip)
{
    FighterPose& pose = f.pose;
    const bool tip_valid = pose.mount_valid[kTipFrame] != 0;
    for (int k = 2; k < 4; ++k) {
        pose.block_frame_counts[k] = 0;
        const std::vector<MountBlock>& blocks = model.blocks[k];
        std::int32_t aimed = 0;
        if (model.mount_present[k] != 0 && tip_valid) {
            if (!skip) {
                weapon_motion_update(f.combat.slots[k], model.block_motion[k], f.seat != -1,
                                     pose.block_positions[k], pose.block_angles[k], block_count(blocks));
                // Has to follow the motion update, which is handed the same angle array, so that
                // the aim pitch is the value the frames are built from.
                aim_back_mount(f, k, blocks, aimed);
            }
        } else if (!(model.mount_present[k] == 0 && model.body_class == 2 && tip_valid)) {
            continue;
        }
        if (!blocks.empty()) {
            pose.block_frame_counts[k] =
                weapon_block_frames(blocks, pose.block_positions[k], pose.block_angles[k],
                                    pose.mount_frames[kTipFrame], nullptr, pose.block_frames[k]);
        }
        pose.back_aimed_blocks[k - 2] = aimed;
    }
}
