/*
 * Advances one fighter by one step, from raw pad to finished pose. Controls are read and locked
 * first, then camera mode, torso aim and weapon triggers use them, and only afterwards are the
 * per-tick fields cleared and the axis limit applied. Locomotion, lean, movement and pose follow
 * in that order, all working on the same slot. Moving a call changes which stick values or which
 * tick's position the later ones see.
 */
#include "world/fighter/fighter_tick.h"

#include <cstring>

#include "world/camera/fighter_camera_step.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_body_move.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/pad_controls.h"
#include "world/fighter/torso_aim.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/fighter_pose_step.h"
#include "world/weapons/weapon_triggers.h"

namespace {

constexpr std::int32_t kForwardLimit = 45875; // 0.7
constexpr std::int64_t kLeanKeep = 61303;     // 0.935
// Together with kLeanKeep this makes 65536, so the lean eases to its target without gain or loss.
constexpr std::int64_t kLeanShare = 4233;
constexpr std::int64_t kRunLean = 25736;
constexpr std::int64_t kWalkLean = 12868;
constexpr std::size_t kPadWordA = 28;
constexpr std::size_t kPadWordB = 44;

std::uint16_t pad_word(const SeatPad& pad, std::size_t offset)
{
    // Copied bytewise because the offset is a plain byte count into the pad record; the two
    // offsets above must follow that record's layout.
    std::uint16_t v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&pad) + offset, sizeof v);
    return v;
}

void apply_axis_rule(FighterSlot& f)
{
    switch (f.axis_rule) {
    case 1:
        f.stick_forward = f.stick_forward > kForwardLimit    ? kForwardLimit
                          : f.stick_forward < -kForwardLimit ? -kForwardLimit
                                                             : f.stick_forward;
        break;
    case 2:
        f.stick_turn = f.stick_turn > 0 ? f.stick_turn : 0;
        break;
    case 3:
        f.stick_turn = f.stick_turn < 0 ? f.stick_turn : 0;
        break;
    case 4:
        f.stick_side = f.stick_side > 0 ? f.stick_side : 0;
        break;
    case 5:
        f.stick_side = f.stick_side < 0 ? f.stick_side : 0;
        break;
    default:
        break;
    }
    // The rule lasts one tick.
    f.axis_rule = 0;
}

void lean(FighterSlot& f)
{
    const std::int32_t s = f.move_state;
    // An out fighter keeps the lean it had; other states without a lean share let it decay towards
    // zero.
    if (s == kMoveOut) {
        return;
    }
    std::int64_t k = 0;
    if (s == kMoveRun || s == kMoveRunBack) {
        k = kRunLean;
    } else if (s == kMoveWalk || s == kMoveWalkBack || s == kMoveJump || s == kMoveFall || s == kMoveTurn) {
        k = kWalkLean;
    }
    std::int64_t v = fixed::round16_sat(std::int64_t{f.lean} * kLeanKeep);
    if (k != 0) {
        // With a full turn stick while running, the target is 25736 and the first tick from zero
        // adds 25736 x 4233 / 65536 = 1662.
        v +=
            fixed::round16_sat(std::int64_t{fixed::round16_sat(std::int64_t{f.stick_turn} * k)} * kLeanShare);
    }
    f.lean = fixed::saturate32(v);
}

} // namespace

void fighter_tick(FighterSlot& f, const BattleData& data, const FighterTickInput& input)
{
    static const SeatPad kNoPad{};
    static const SeatAdjust kNoAdjust{};
    // A null pad or adjust reads as a default-constructed one, so the code below needs no null
    // checks.
    const SeatPad& pad = input.pad != nullptr ? *input.pad : kNoPad;
    const SeatAdjust& adjust = input.adjust != nullptr ? *input.adjust : kNoAdjust;

    // Without a seat, the axes and buttons already in the slot are used as they stand.
    if (f.seat >= 0) {
        fighter_pad_controls(f, pad, adjust, input.round_over);
    }
    f.has_input = f.seat >= 0 && (pad.held != 0 || pad_word(pad, kPadWordA) != 0 ||
                                  pad_word(pad, kPadWordB) != 0 || adjust.a != 0 || adjust.b != 0)
                      ? 1
                      : 0;
    if (f.controls_locked != 0) {
        std::int32_t* axes[4] = {&f.stick_forward, &f.stick_turn, &f.stick_aim, &f.stick_side};
        for (int k = 0; k < 4; ++k) {
            if (f.lock_axis[k] != 0) {
                *axes[k] = 0;
            }
        }
        f.buttons &= f.lock_button_mask;
    }
    camera_mode_step(f, input.early_reset);
    fighter_torso_aim(f);
    fighter_torso_follow(f, data, input.stage);
    weapon_triggers_update(f);

    f.previous_motion = -1;
    f.sliding = 0;
    f.landed = 0;
    f.vertical_accel = 0;
    f.push[0] = f.push[1] = f.push[2] = 0;
    f.move_events = 0;
    // Placed after aiming and triggers, which thus see the unlimited sticks, and before locomotion
    // and lean, which see the limited ones.
    apply_axis_rule(f);

    // Switching locomotion off does not stop the motion clocks, the movement or the pose.
    if (f.locomotion_off == 0) {
        fighter_locomotion(f, data, input.step);
    }
    pose_channel_clocks_tick(f);
    lean(f);
    fighter_move(f, data, input.stage);
    fighter_pose_tick(f, data, input.phase_is_5);
    f.tick_count += 1;
}
