/*
 * Turns the aim and side sticks into aim pitch, torso yaw and body heading, then eases the
 * camera's view after them. Aiming picks one path per tick: the re-centre button, a running
 * re-centre fade, ordinary aiming or the beginner's self-centring pitch. The beginner paths go on
 * to the quarter turns, while the others return early. The follow step must come after aiming,
 * since it uses the pitch, torso yaw and yaw delta left in the slot and its camera.
 */
#include "world/fighter/torso_aim.h"

#include "world/camera/fighter_camera_step.h"
#include "world/fighter/fighter_input_bits.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

constexpr std::uint32_t kRecentreButton = 0x4000;
constexpr std::int32_t kRecentreTicks = 15;
constexpr std::int32_t kBeginnerRecentreTicks = 16;
constexpr std::int64_t kRecentreHold = 61440; // 15/16
constexpr std::int64_t kRecentreStep = 4096;  // 1/16
// About an eighth of a turn, 45 degrees, where 2^32 units make a full turn.
constexpr std::int64_t kTorsoLimit = 0x20000019;
constexpr std::int64_t kAimRate = 17895698; // 1.5 degrees per tick
constexpr std::int64_t kMomentumShare = 3363;
// Adds up to 65536 with kMomentumShare, so the momentum is a running average of the stick's
// magnitude.
constexpr std::int64_t kMomentumKeep = 62173;
constexpr std::int64_t kEighthPi = 25736;
constexpr std::int64_t kQuarterPi = 51472;
using fixed::kAngleToRadians16;
using fixed::kRadiansToAngle16;
constexpr std::int64_t kBeginnerPitchLimit = 41177; // 0.628 radians
constexpr std::int64_t kBeginnerTargetShare = 1996;
// Also pairs with its share to make 65536, so the pitch settles on the target itself.
constexpr std::int64_t kBeginnerPitchKeep = 63540;
constexpr std::int64_t kBeginnerSettled = 3931;
constexpr std::int32_t kHalfStick = 32768;
constexpr std::int64_t kQuarterTurnRate = 52429; // 0.8
constexpr std::int32_t kQuarterCooldown = 16;
constexpr std::uint32_t kQuarterOneWay = 0u - fixed::kQuarterTurn;
constexpr std::uint32_t kQuarterOtherWay = fixed::kQuarterTurn;
constexpr std::int64_t kFollowRate = 10705;

std::int32_t as_signed(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

using fixed::round16_sat;

void recentre_fade(FighterSlot& f, std::int64_t k)
{
    FighterCamera& cam = f.camera;
    const std::uint32_t y0 = f.torso_yaw;
    cam.aim_pitch = static_cast<std::uint32_t>(round16_sat(k * as_signed(cam.recentre_pitch)));
    // Scaled from the held yaw, not the current one, so the fade is linear and does not compound.
    f.torso_yaw = static_cast<std::uint32_t>(round16_sat(k * as_signed(f.torso_yaw_hold)));
    // The body takes up what the torso gives back, so heading plus torso yaw, the direction faced,
    // stays the same.
    f.heading += y0 - f.torso_yaw;
    cam.torso_turning = 1;
    cam.yaw_delta = y0 - f.torso_yaw;
}

void beginner_pitch(FighterSlot& f)
{
    FighterCamera& cam = f.camera;
    const std::int32_t target = f.stick_aim;
    // For beginners the momentum field holds a pitch target in 16.16 radians, not a stick average.
    std::int64_t g = as_signed(cam.aim_momentum);
    if (g == 0) {
        // A stick pushed further raises the target, but easing it back does not; the old target
        // stands until the pitch comes close to it.
        g = target;
    } else if ((g > 0 && target < 0) || (g < 0 && target > 0)) {
        // Pushing against the current target starts a fade to centre, which the next tick picks up
        // with 15/16 of this pitch.
        cam.recentre_timer = kBeginnerRecentreTicks;
        cam.recentre_pitch = cam.aim_pitch;
    } else if ((g > 0 && target > g) || (g < 0 && target < g)) {
        g = target;
    }
    g = fixed::clamp64(g, -kBeginnerPitchLimit, kBeginnerPitchLimit);
    cam.aim_momentum = static_cast<std::uint32_t>(static_cast<std::int32_t>(g));
    const __int128 prod = static_cast<__int128>(as_signed(cam.aim_pitch)) * kAngleToRadians16;
    // The product is formed in 128 bits and rounded on its magnitude, so aiming up and down is
    // symmetric.
    const __int128 mag = ((prod < 0 ? -prod : prod) + (static_cast<__int128>(1) << 39)) >> 40;
    const std::int64_t p = static_cast<std::int64_t>(prod < 0 ? -mag : mag);
    // From level with a full stick, the target is clamped to 41177 and the first tick gives 41177
    // x 1996 / 65536 = 1254.
    const std::int64_t h =
        std::int64_t{round16_sat(g * kBeginnerTargetShare)} + round16_sat(p * kBeginnerPitchKeep);
    cam.aim_pitch = static_cast<std::uint32_t>(round16_sat(h * kRadiansToAngle16));
    const std::int64_t gap = h - g;
    if (gap <= kBeginnerSettled && gap >= -kBeginnerSettled) {
        // Within about 0.06 radians the target becomes the present stick; with the stick released
        // that is 0, and the pitch then sinks back to level.
        cam.aim_momentum = static_cast<std::uint32_t>(target);
    }
}

void quarter_turns(FighterSlot& f)
{
    FighterCamera& cam = f.camera;
    if (cam.quarter_cooldown > 0) {
        cam.torso_turning = 0;
        cam.quarter_cooldown -= 1;
        // Cooling down also drops what is left of a turn, not just new requests.
        cam.quarter_pending = 0;
        return;
    }
    if ((f.control_flags & kStandardControl) != 0) {
        return;
    }
    std::int64_t q = as_signed(cam.quarter_pending);
    if (q != 0) {
        // True while the side stick is still held the way that started this turn.
        if ((q < 0 && f.stick_side > kHalfStick) || (q > 0 && f.stick_side < -kHalfStick)) {
            cam.quarter_cooldown = kQuarterCooldown;
        }
        cam.torso_turning = 1;
        // Steering by hand cancels the remaining turn.
        if (f.stick_turn != 0) {
            q = 0;
        }
        std::int64_t limit = round16_sat(std::int64_t{f.turn_rate} * kQuarterTurnRate);
        limit = limit < 0 ? -limit : limit;
        // The last step is cut to what is left, so the turn does not overshoot. At a turn rate of
        // 5 degrees the limit is 4, and 90 degrees take 22 steps of 4 and one of 2.
        const std::int64_t s = fixed::clamp64(q, -limit, limit);
        f.heading += static_cast<std::uint32_t>(s);
        cam.quarter_pending = static_cast<std::uint32_t>(q - s);
        return;
    }
    cam.torso_turning = 0;
    if (f.stick_side > kHalfStick) {
        // The request is only stored here; the heading starts to move on the next tick.
        cam.quarter_pending = kQuarterOneWay;
    } else if (f.stick_side < -kHalfStick) {
        cam.quarter_pending = kQuarterOtherWay;
    }
}

} // namespace

void fighter_torso_aim(FighterSlot& f)
{
    FighterCamera& cam = f.camera;
    const bool beginner = f.camo.beginner != 0;
    if ((f.buttons & kRecentreButton) != 0) {
        // Latched again on each held tick, so pitch shrinks repeatedly, 25600 to 24000 to 22500,
        // while torso yaw stays at 15/16 of its held value. The latch must precede the fade, which
        // overwrites the pitch.
        cam.recentre_pitch = cam.aim_pitch;
        cam.recentre_timer = kRecentreTicks;
        if (!beginner) {
            recentre_fade(f, kRecentreHold);
            return;
        }
        cam.aim_pitch =
            static_cast<std::uint32_t>(round16_sat(kRecentreHold * as_signed(cam.recentre_pitch)));
        cam.aim_momentum = 0;
    } else if (cam.recentre_timer > 0) {
        // Counted down before use, so after release the factors run from 14/16 to 0 and the fade
        // ends exactly centred.
        cam.recentre_timer -= 1;
        const std::int64_t k = std::int64_t{cam.recentre_timer} * kRecentreStep;
        if (!beginner) {
            recentre_fade(f, k);
            return;
        }
        cam.aim_pitch = static_cast<std::uint32_t>(round16_sat(k * as_signed(cam.recentre_pitch)));
        cam.aim_momentum = 0;
    } else if (!beginner) {
        const std::int64_t aim = f.stick_aim;
        const std::int64_t m = std::int64_t{round16_sat((aim < 0 ? -aim : aim) * kMomentumShare)} +
                               round16_sat(as_signed(cam.aim_momentum) * kMomentumKeep);
        cam.aim_momentum = static_cast<std::uint32_t>(static_cast<std::int32_t>(m));
        // The reach grows with sustained aiming, from 45 degrees at zero momentum to 67.5 at full;
        // after one tick of full stick from zero it is about 46.2.
        const std::int64_t limit =
            round16_sat((std::int64_t{round16_sat(m * kEighthPi)} + kQuarterPi) * kRadiansToAngle16);
        const std::int64_t pitch = std::int64_t{as_signed(cam.aim_pitch)} + round16_sat(aim * kAimRate);
        cam.aim_pitch =
            static_cast<std::uint32_t>(static_cast<std::int32_t>(fixed::clamp64(pitch, -limit, limit)));
        if ((f.control_flags & kStandardControl) == 0) {
            const std::int64_t yaw =
                std::int64_t{as_signed(f.torso_yaw)} - round16_sat(std::int64_t{f.stick_side} * f.turn_rate);
            f.torso_yaw = static_cast<std::uint32_t>(
                static_cast<std::int32_t>(fixed::clamp64(yaw, -kTorsoLimit, kTorsoLimit)));
        }
        cam.torso_turning = 0;
        cam.yaw_delta = 0;
        // Refreshed only on this path, so a re-centre starts from the last aimed yaw.
        f.torso_yaw_hold = f.torso_yaw;
        return;
    } else {
        beginner_pitch(f);
    }
    quarter_turns(f);
}

void fighter_torso_follow(FighterSlot& f, const BattleData& data, const StageState* stage)
{
    FighterCamera& cam = f.camera;
    const std::uint32_t y = cam.yaw + cam.yaw_delta;
    // Read as signed, a gap of 350 degrees becomes -10, and the view takes the short way round.
    const std::int32_t toward = as_signed(f.heading + f.torso_yaw - y);
    cam.yaw = y + static_cast<std::uint32_t>(round16_sat(std::int64_t{toward} * kFollowRate));
    // The view stops at 45 degrees even where the aim pitch goes further.
    const std::int64_t aim = fixed::clamp64(as_signed(cam.aim_pitch), -kTorsoLimit, kTorsoLimit);
    cam.pitch += static_cast<std::uint32_t>(round16_sat((aim - as_signed(cam.pitch)) * kFollowRate));
    for (int k = 0; k < 3; ++k) {
        // Subtracted as unsigned so that extreme positions wrap instead of overflowing.
        cam.look_offset[k] =
            static_cast<std::uint32_t>(f.pose.tip_origin[k]) - static_cast<std::uint32_t>(f.position[k]);
    }
    camera_update(f, data, stage);
}
