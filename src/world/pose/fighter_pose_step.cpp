/*
 * Runs the fighter's pose step in 16.16 fixed point. The channel clocks advance before the body
 * move; after it the fighter's state is copied into a PoseSource, the skeleton is walked, weapons
 * are mounted, the wheel clock is turned and the leg attachments are placed. The order matters,
 * because the attachments read node frames the walk has just stored. At set-up the same walk runs
 * without advancing a clock, once the aim points and weapon blocks have starting values.
 */
#include "world/pose/fighter_pose_step.h"

#include <limits>

#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/pose/leg_attachments.h"
#include "world/pose/skeleton_walk.h"
#include "world/pose/weapon_mounts.h"

namespace {

using fixed::kOne;
using fixed::kRadiansToAngle16;                  // 2^32 / 2 pi, in 16.16
constexpr std::int64_t kInvPi = 20861;           // 1 / pi
constexpr std::int64_t kTurnShare = 6554;        // 0.1
constexpr std::int64_t kWheelLimit = 1082694134; // 1.5839 radians as an angle
constexpr std::int32_t kStillMove = 327;         // 0.005
constexpr std::int32_t kAhead = 64 * kOne;
constexpr std::int32_t kMarkerEnd = 20;
constexpr std::int32_t kRampSteps = 10;
// round(65536 sqrt(1 - k / 10)), k = 1..10: the old pose's share after a motion change.
constexpr std::int32_t kChangeWeights[10] = {62173, 58617, 54831, 50764, 46341,
                                             41449, 35896, 29309, 20724, 0};

constexpr std::int32_t kClockLow = 0xe0000;   // 14.0
constexpr std::int32_t kClockMid = 0x2c0000;  // 44.0
constexpr std::int32_t kClockHigh = 0x3b0000; // 59.0
constexpr std::int32_t kClockBack = 30 * kOne;
constexpr std::int32_t kMoveEventsTurn = 0x100 | 0x200;

std::int32_t at_most(std::int32_t v, std::int32_t limit)
{
    return v > limit ? limit : v;
}

std::int32_t at_least(std::int32_t v, std::int32_t limit)
{
    return v < limit ? limit : v;
}

std::int32_t change_weight(std::int32_t marker)
{
    // Two markers share a weight: 1 and 2 read index 0, 3 and 4 read index 1, and 19 and 20 read
    // index 9, which is 0. Outside 1 to 20 no change is running, so the old pose has no share.
    if (marker < 1 || marker > kMarkerEnd) {
        return 0;
    }
    return kChangeWeights[((marker + 1) >> 1) - 1];
}

// The wheel turn of this tick as an angle: forward turns are positive.
std::int32_t wheel_turn(const FighterSlot& f)
{
    // The turn in 16.16 radians, found as distance over pi: a grounded move of 1.0 gives 20861,
    // about 0.318 radian.
    std::int64_t r = 0;
    if (f.grounded != 0) {
        std::uint64_t sq = 0;
        for (int i = 0; i < 3; ++i) {
            const std::int64_t d = std::int64_t{f.position[i]} - f.previous_position[i];
            sq += static_cast<std::uint64_t>(d * d);
        }
        const std::uint64_t root = fixed::isqrt(sq);
        // The root of a 64-bit sum can exceed the int32 range, so it is capped before it is
        // multiplied further.
        const std::int64_t d = root > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                   ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int64_t>(root);
        const std::int32_t s = f.move_state;
        const bool reversing = s == 1 || s == 3;
        if (!reversing && s != 12 && d > kStillMove) {
            r = fixed::round16(d * kInvPi);
        } else {
            // States 1 and 3 roll backwards. A tenth of the turn stick is added by size, whichever
            // way it points, so a fighter turning on the spot still rolls its wheels.
            const std::int64_t e = reversing ? -d : d;
            const std::int64_t turn = fixed::round16(std::int64_t{f.stick_turn} * kTurnShare);
            r = fixed::round16((e + (turn < 0 ? -turn : turn)) * kInvPi);
        }
    } else {
        // Off the ground the wheels follow half the forward stick. Both branches round halves away
        // from zero, so a raw 3 gives 2 and -3 gives -2.
        const std::int64_t h = f.stick_forward >= 0 ? (std::int64_t{f.stick_forward} + 1) / 2
                                                    : -((1 - std::int64_t{f.stick_forward}) / 2);
        r = fixed::round16(h * kInvPi);
    }
    // Limited as an angle, so that a turn at the limit moves the clock by exactly it.
    const std::int64_t a = fixed::round16(r * kRadiansToAngle16);
    return static_cast<std::int32_t>(a > kWheelLimit ? kWheelLimit : a < -kWheelLimit ? -kWheelLimit : a);
}

void walk_and_mount(FighterSlot& f, const BattleData& data, const FighterModel& model, bool skip)
{
    // The walk comes before the mount calls because it writes this tick's mount_frames.
    const PoseSource src = pose_source_from_fighter(f, data);
    pose_unit_from_model(src, f.pose);
    back_mount_frames(f, model, skip);
    arm_mount_frames(f, model, skip);
}

} // namespace

PoseSource pose_source_from_fighter(const FighterSlot& f, const BattleData& data)
{
    PoseSource s;
    s.data = &data;
    // This may be null; the walk then resets its counters and stores no frames.
    s.model = build_pose_find(data, f.loadout_id);
    s.motion = f.motion;
    s.motion_time = static_cast<std::int32_t>(f.motion_time);
    s.move_state = f.move_state;
    for (int i = 0; i < 3; ++i) {
        s.position[i] = f.position[i];
    }
    s.heading = f.heading;
    s.torso_yaw = f.torso_yaw;
    s.aim_pitch = static_cast<std::int32_t>(f.camera.aim_pitch);
    s.wheel_angle = static_cast<std::uint32_t>(f.leg_fx_clock);
    s.body_roll = f.lean;
    for (int i = 0; i < 3; ++i) {
        s.channel_clocks[i] = f.leg_fx_timers[i];
    }
    s.on_ground = f.grounded;
    s.change_weight = change_weight(f.motion_marker);
    for (int k = 0; k < 2; ++k) {
        const FighterCombat::Control& c = f.combat.controls[k];
        // A raise of 5 out of 10 gives 32768, an even blend with the layer. The weight is 0 when
        // not_melee is zero or nothing is raised, and the layer is then not walked.
        s.layer_weights[k] =
            c.not_melee != 0 && c.raise > 0 ? fixed::div_round(std::int64_t{c.raise} * kOne, kRampSteps) : 0;
        const std::int32_t* t = f.combat.takes_lock[k] != 0 ? f.combat.lock_aim_point : f.front_point;
        for (int i = 0; i < 3; ++i) {
            s.layer_targets[k][i] = t[i];
        }
    }
    return s;
}

void pose_channel_clocks_tick(FighterSlot& f)
{
    std::int32_t* clocks = f.leg_fx_timers;
    const std::int32_t s = f.move_state;
    // Clock 2 runs for leg classes 0 and 5 alone. In state 5 it climbs by 1.0 a tick to 44.0 and
    // waits there.
    if (f.leg_class == 0 || f.leg_class == 5) {
        std::int32_t& c = clocks[2];
        if (s == 5) {
            if (c < kClockMid) {
                c += kOne;
            }
            c = at_most(c, kClockHigh);
        } else if (c == 0 || f.seat != -1) {
            c = 0;
        } else if (c <= kClockLow) {
            // Leaving state 5 at 14.0 or below plays the opening backwards to 0; past 14.0 the
            // clock runs on towards 59.0 instead.
            c = at_least(c - kOne, 0);
        } else {
            c = at_most(c + kOne, kClockHigh);
        }
    }
    {
        std::int32_t& c = clocks[1];
        if ((f.move_events & kMoveEventsTurn) != 0) {
            // While a turn event lasts, clock 1 rises by half a tick and is held at 14.0.
            // Afterwards it runs on to 59.0, which takes 90 ticks from 14.0, and drops to 0.
            c = at_most(c + kOne / 2, kClockLow);
        } else if (c <= 0) {
            c = 0;
        } else {
            c += kOne / 2;
            if (c >= kClockHigh) {
                c = 0;
            }
        }
    }
    {
        std::int32_t& c = clocks[0];
        if (f.leg_class == 20 || s == 2 || s == 3) {
            // Clock 0 loops while the condition holds: on reaching 44.0 it steps back 30.0 to
            // 14.0, so the opening from 0 to 14.0 plays once.
            c = c >= kClockMid ? c - kClockBack : c + kOne;
        } else if (c != 0) {
            // Once the loop ends, a clock still in the opening runs back to 0, and a later one
            // finishes at 59.0 and resets on the following tick.
            if (c >= kClockHigh) {
                c = 0;
            } else if (c <= kClockLow) {
                c = at_least(c - kOne, 0);
            } else {
                c = at_most(c + kOne, kClockHigh);
            }
        }
    }
}

void fighter_pose_tick(FighterSlot& f, const BattleData& data, bool skip)
{
    const FighterModel* model = build_pose_find(data, f.loadout_id);
    if (model == nullptr) {
        return;
    }
    // The marker advances before the walk reads it, so a change started at 0 is first drawn with
    // marker 1. After 20 it becomes -1, which stops the counting.
    if (f.motion_marker >= 0) {
        f.motion_marker += 1;
        if (f.motion_marker > kMarkerEnd) {
            f.motion_marker = -1;
        }
    }
    walk_and_mount(f, data, *model, skip);
    // The walk above used the angle from before this turn. Forward motion lowers the clock, and
    // the walk subtracts the clock from the wheel node's angle, so the wheel ends up turning
    // forwards.
    f.leg_fx_clock = fixed::wrap_sub(f.leg_fx_clock, wheel_turn(f));
    leg_attachments_update(f, data, model->body_class, model->leg_class);
}

void unit_pose_refresh(FighterSlot& f, const BattleData& data)
{
    const FighterModel* model = build_pose_find(data, f.loadout_id);
    if (model == nullptr) {
        return;
    }
    // The front point lies 64.0 ahead along the heading and leg_radius above the position. It must
    // be set before the walk, which takes its layer targets from front_point or lock_aim_point;
    // both get the same value, so takes_lock makes no difference here.
    std::int32_t x = 0, z = 0;
    fixed::rotate_xz_fixed(0, kAhead, f.heading, x, z);
    f.front_point[0] = fixed::wrap_add(f.position[0], x);
    f.front_point[1] = fixed::wrap_add(f.position[1], f.leg_radius);
    f.front_point[2] = fixed::wrap_add(f.position[2], z);
    for (int i = 0; i < 3; ++i) {
        f.combat.lock_aim_point[i] = f.front_point[i];
    }
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        const std::vector<MountBlock>& blocks = model->blocks[k];
        // The pose has room for 16 blocks on a mount, so any further ones in the model are left
        // out.
        for (std::size_t i = 0; i < blocks.size() && i < static_cast<std::size_t>(FighterPose::kBlocks);
             ++i) {
            for (int c = 0; c < 3; ++c) {
                f.pose.block_positions[k][i][c] = blocks[i].position[c];
                f.pose.block_angles[k][i][c] = blocks[i].angles[c];
            }
        }
    }
    walk_and_mount(f, data, *model, false);
    leg_attachments_update(f, data, model->body_class, model->leg_class);
}
