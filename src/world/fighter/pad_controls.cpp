/*
 * Turns a seat's raw pad into a fighter's four axes and its action bits. Sticks are assigned by
 * control scheme and jump state, scaled past a dead zone, then nudged by the seat adjustment. The
 * double-flick detector runs on the raw left stick and keeps its state in the slot between ticks.
 * Its dash bits are stored first, and the mapped buttons are merged into them at the end.
 */
#include "world/fighter/pad_controls.h"

#include "world/fighter/fighter_input_bits.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

constexpr std::uint16_t kButtonMasks[8] = {256, 512, 1024, 2048, 16384, 32768, 8192, 4096};
constexpr std::int64_t kDeadZone = 327;
constexpr std::int64_t kFullTravel = 32767;
constexpr std::int64_t kResponseDivisor = 3243933; // 32767 x 99
using fixed::kOne;
constexpr std::int32_t kJumpSideDeadZone = 656;
constexpr std::int32_t kFlickReach = 16384;
constexpr std::int32_t kFlickWindow = 9;
constexpr std::int32_t kFlickRestart = 10;
constexpr std::int32_t kViewReversed = 2;
constexpr std::int32_t kNoDoubleFlick = 4;

std::uint16_t mask_of(std::int32_t index)
{
    // An index outside 0 to 7 gives mask 0, which leaves the action unassigned.
    return index >= 0 && index < 8 ? kButtonMasks[index] : 0;
}

void flick_count_down(std::int32_t& s, std::int32_t& t)
{
    // From 9 the timer needs nine calls to reach 0, and the tenth drops the state to idle.
    if (t - 1 >= 0) {
        t -= 1;
    } else {
        s = 0;
        t = kFlickRestart;
    }
}

// The side-dash bits a double flick of x produces this tick.
std::uint32_t double_flick(std::int32_t x, std::int32_t& s, std::int32_t& t)
{
    const bool plus = x >= kFlickReach;
    const bool minus = x <= -kFlickReach;
    const auto go = [&](std::int32_t state) {
        // Each change of state restarts the window, so push, release and second push are timed
        // separately.
        s = state;
        t = kFlickWindow;
    };
    switch (s) {
    case 0:
        // After a dash the state is idle, so a stick still held over counts as the first push of a
        // new flick.
        plus ? go(1) : minus ? go(3) : flick_count_down(s, t);
        return 0;
    case 1:
        plus ? flick_count_down(s, t) : minus ? go(3) : go(2);
        return 0;
    case 2:
        // Released with the timer at 9, the second push counts up to the tenth call after the
        // release; a neutral stick on that call ends the attempt.
        if (plus) {
            go(0);
            return kDashPlus;
        }
        minus ? go(3) : flick_count_down(s, t);
        return 0;
    case 3:
        plus ? go(1) : minus ? flick_count_down(s, t) : go(4);
        return 0;
    case 4:
        if (minus) {
            go(0);
            return kDashMinus;
        }
        plus ? go(1) : flick_count_down(s, t);
        return 0;
    default:
        flick_count_down(s, t);
        return 0;
    }
}

} // namespace

void init_pad_button_map(const std::int32_t (&idx)[8], std::uint16_t (&map)[11])
{
    map[0] = mask_of(idx[0]);
    map[1] = mask_of(idx[1]);
    map[2] = mask_of(idx[2]);
    map[3] = mask_of(idx[3]);
    // Configured indices 4 to 7 do not keep their places: they go to slots 6, 7, 4 and 8. Slots 5,
    // 9 and 10 hold fixed pad bits that no configuration changes.
    map[4] = mask_of(idx[6]);
    map[5] = 64;
    map[6] = mask_of(idx[4]);
    map[7] = mask_of(idx[5]);
    map[8] = mask_of(idx[7]);
    map[9] = 1;
    map[10] = 2;
}

std::int32_t stick_response(std::int32_t raw, StickRounding rounding)
{
    // Widened before negation so that the lowest 32-bit value does not overflow.
    const std::int64_t m = raw < 0 ? -std::int64_t{raw} : raw;
    if (m <= kDeadZone) {
        return 0;
    }
    // Computes (m / 32767 - 0.01) / 0.99 in 16.16, so the axis starts near zero at the dead zone's
    // edge instead of jumping. Raw 328 gives 1, 16384 gives 32438 and 32767 gives 65536; nothing
    // is clamped, so -32768 gives -65538.
    const std::int64_t num = (m * 100 - kFullTravel) * kOne;
    std::int64_t q = num / kResponseDivisor;
    const std::int64_t twice = 2 * (num % kResponseDivisor);
    if (rounding == StickRounding::kHalfUp ? twice >= kResponseDivisor : twice > kResponseDivisor) {
        q += 1;
    }
    return static_cast<std::int32_t>(raw < 0 ? -q : q);
}

void fighter_pad_controls(FighterSlot& f, const SeatPad& pad, const SeatAdjust& adjust, bool freeze)
{
    f.buttons = 0;
    // Freezing leaves the flick state and timer untouched, so a flick in progress is paused rather
    // than cleared.
    if (freeze) {
        f.stick_forward = f.stick_turn = f.stick_aim = f.stick_side = 0;
        return;
    }
    const std::int32_t x1 = pad.left_x;
    const std::int32_t y1 = pad.left_y;
    const std::int32_t x2 = pad.right_x;
    const std::int32_t y2 = pad.right_y;
    const bool standard = (f.control_flags & kStandardControl) != 0;
    const bool jumping = f.in_jump != 0;
    std::int32_t turn = x1;
    std::int32_t side = x2;
    if (standard) {
        if (jumping) {
            // In a jump the right stick drives both turn and side; the left stick turns only while
            // the right one is within 32 raw units of centre.
            turn = (x2 < 0 ? -x2 : x2) < 33 ? x1 : x2;
            side = x2;
        } else {
            turn = x2;
            side = x1;
        }
        if ((f.control_flags & kNoDoubleFlick) == 0) {
            // Assigned, not merged, which works because buttons was cleared above.
            f.buttons = double_flick(x1, f.flick_state, f.flick_timer);
        }
    }
    const std::int32_t aim = (f.control_flags & kViewReversed) != 0 ? -y2 : y2;

    f.stick_forward = stick_response(y1, StickRounding::kHalfUp);
    f.stick_turn = stick_response(turn, StickRounding::kHalfUp);
    f.stick_aim = stick_response(aim, StickRounding::kHalfDown);
    f.stick_side = stick_response(side, StickRounding::kHalfDown);
    // A jumping side axis goes through a second 1% dead zone, now on the 16.16 value: 655 becomes
    // 0, 32768 becomes 32437 and 65536 stays 65536.
    if (standard && jumping) {
        const std::int64_t m = f.stick_side < 0 ? -std::int64_t{f.stick_side} : f.stick_side;
        std::int64_t v = 0;
        if (m >= kJumpSideDeadZone) {
            const std::int64_t n = m * 100 - kOne;
            v = n / 99 + (2 * (n % 99) >= 99 ? 1 : 0);
        }
        f.stick_side = static_cast<std::int32_t>(f.stick_side < 0 ? -v : v);
    }

    if (adjust.a != 0) {
        // The adjustment goes to whichever axis the scheme aims sideways with: turn in the
        // standard scheme, side otherwise.
        std::int32_t& axis = standard ? f.stick_turn : f.stick_side;
        axis = fixed::clamp32(std::int64_t{axis} + adjust.a, -kOne, kOne);
    }
    if (adjust.b != 0) {
        f.stick_aim = fixed::clamp32(std::int64_t{f.stick_aim} - adjust.b, -kOne, kOne);
    }

    const std::uint32_t held = pad.held;
    const std::uint32_t pressed = pad.pressed;
    const std::uint16_t* map = f.button_map;
    const auto on = [](std::uint32_t word, std::uint16_t mask) { return mask != 0 && (word & mask) != 0; };
    // Starts from the dash bits that the flick detector may have stored.
    std::uint32_t b = f.buttons;
    if (on(held, map[5]))
        b |= 0x1;
    if (on(held, map[4]))
        b |= 0x2;
    // The same button yields a held bit and a bit for the tick of the press, so readers can tell a
    // hold from a new press.
    if (on(pressed, map[4]))
        b |= 0x4;
    if (on(held, map[6]))
        b |= 0x10;
    if (on(held, map[7]))
        b |= 0x20;
    if (on(held, map[0]))
        b |= 0x40;
    if (on(held, map[1]))
        b |= 0x80;
    if (on(held, map[2]))
        b |= 0x100;
    if (on(held, map[3]))
        b |= 0x200;
    if (on(pressed, map[8]))
        b |= 0x8;
    if (on(pressed, map[9]))
        b |= 0x400;
    if (on(pressed, map[10]))
        b |= 0x800;
    // The last three actions test fixed pad bits and bypass the button map.
    if ((pressed & 0x8) != 0)
        b |= 0x1000;
    if ((pressed & 0x4) != 0)
        b |= 0x2000;
    // Held, not pressed: fighter_torso_aim reads 0x4000 on every tick as its re-centre button.
    if ((held & 0x80) != 0)
        b |= 0x4000;
    f.buttons = b;
}
