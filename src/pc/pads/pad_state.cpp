/*
 * Turns one seat's raw reading into held buttons, press and release edges, stick directions and
 * auto-repeat words, and moves menu cursors by them. pad_state_from_device belongs in each update
 * exactly once: edges come from comparing with what the previous call left, so a second call with
 * the same reading would wipe the presses. The query and cursor functions only read the state and
 * may run any number of times in between.
 */
#include "pc/pads/pad_state.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAxisMax = 32767;
constexpr int kPadTriggerRest = 30;
constexpr int kByteMax = 255;
// An analog button counts as held from 63 up, so a trigger byte of 31 to 62 shows in analog
// without setting its held bit.
constexpr int kAnalogHeld = 62;
constexpr int kStickDirection = 63;
// Integer division makes these a two-step speed: a combined deflection below 24576 gives (24576 -
// 12287) / 12289 + 1 = 2, and from 24576 up it gives 1.
constexpr int kFastStickLimit = 24576;
constexpr int kFastStickStep = 12289;
constexpr int kFullCadence = 60;
constexpr std::uint16_t kOkMask = kPadStart | kPadA;
constexpr std::uint16_t kBackMask = kPadBack | kPadB;
constexpr std::uint16_t kResetCombo = kPadLeftStick | kPadRightStick | kPadLeftTrigger | kPadRightTrigger;

// x and y are copies, but the references write straight into the seat's PadState, so passing this
// struct by value still updates the seat.
struct StickWords {
    std::int16_t x;
    std::int16_t y;
    std::uint16_t& dir_prev;
    std::uint16_t& dir;
    std::uint16_t& entered;
    std::uint16_t& left;
    std::uint16_t& repeat;
    std::uint16_t& repeat_count;
};

void stick_update(StickWords s, int delay, int h)
{
    // Saved before dir is overwritten, since both edge words below compare against it.
    s.dir_prev = s.dir;
    std::uint16_t dir = 0;
    int dev = 0;
    if (s.x > kStickDirection) {
        dir |= kPadRight;
        dev += s.x - kStickDirection;
    } else if (s.x < -kStickDirection) {
        dir |= kPadLeft;
        dev += -s.x - kStickDirection;
    }
    if (s.y > kStickDirection) {
        dir |= kPadUp;
        dev += s.y - kStickDirection;
    } else if (s.y < -kStickDirection) {
        dir |= kPadDown;
        dev += -s.y - kStickDirection;
    }
    s.dir = dir;
    s.entered = std::uint16_t(dir & ~s.dir_prev);
    s.left = std::uint16_t(s.dir_prev & ~dir);
    s.repeat = 0;
    if (s.entered != 0) {
        s.repeat = s.entered;
        s.repeat_count = 0;
    } else if (dir != 0) {
        const int r = std::max(0, kFastStickLimit - dev / 2) / kFastStickStep + 1;
        ++s.repeat_count;
        // The counter is set back after a repeat, not cleared, so only the first repeat waits the
        // full delay. With delay 20 and h 1, a gentle push restarts at 18 and repeats every 2
        // updates; a hard push restarts at 19 and repeats on every update.
        if (s.repeat_count == std::uint16_t(delay)) {
            s.repeat = dir;
            s.repeat_count = std::uint16_t(delay - r * h);
        }
    }
}

int wrap_into(int value, int total)
{
    // With a total of 0 the loops below would never end.
    if (total <= 0)
        return value;
    while (value >= total)
        value -= total;
    while (value < 0)
        value += total;
    return value;
}

} // namespace

int pad_trigger_byte(int v)
{
    if (v <= kPadTriggerRest)
        return 0;
    return std::min(v, kByteMax);
}

int pad_axis_dead_zone(int v, int inner, int outer)
{
    v = std::clamp(v, -kAxisMax, kAxisMax);
    int d = 0;
    if (v >= inner)
        d = v - inner;
    else if (v <= -inner)
        d = v + inner;
    const int e = kAxisMax - inner - outer;
    if (e <= 0)
        return 0; // the caller keeps the zones apart; never divide by an empty span
    // Deflection beyond the outer zone saturates. With inner 8000 and outer 2000 the span is
    // 22767: 20000 gives 12000 * 32767 / 22767 = 17270, while 31000 is cut to the span and gives
    // 32767.
    d = std::clamp(d, -e, e);
    return d * kAxisMax / e;
}

void pad_state_clear(PadState& state)
{
    const std::uint8_t connected = state.connected;
    state = PadState{};
    state.connected = connected;
}

void pad_state_from_device(PadState& state, const PadReading& reading, int cadence)
{
    if (reading.connected == 0) {
        // The held word goes too, so unplugging yields no release edges, and a button already down
        // on reconnecting counts as a new press. The flag is zeroed separately because the clear
        // keeps it.
        pad_state_clear(state);
        state.connected = 0;
        return;
    }
    state.connected = 1;
    state.held_prev = state.held;
    std::uint16_t held = reading.buttons;
    std::memcpy(state.analog, reading.analog, sizeof state.analog);
    state.left_x = reading.left_x;
    state.left_y = reading.left_y;
    state.right_x = reading.right_x;
    state.right_y = reading.right_y;
    // Analog slots follow the bit order from A to right trigger: slot 6 sets 0x4000, the left
    // trigger.
    for (int i = 0; i < 8; ++i) {
        if (reading.analog[i] > kAnalogHeld)
            held |= std::uint16_t(kPadA << i);
    }
    state.held = held;
    state.pressed = std::uint16_t(held & ~state.held_prev);
    state.released = std::uint16_t(state.held_prev & ~held);

    const int h = cadence >= 1 && cadence < kFullCadence ? kFullCadence / cadence : 1;
    const int delay = (cadence / 3) * h;
    state.repeat = 0;
    // A new press restarts the count and reports just the new bits; later repeats carry all held
    // bits. Releasing one of several buttons leaves the count running.
    if (state.pressed != 0) {
        state.repeat = state.pressed;
        state.repeat_count = 0;
    } else if (held != 0) {
        ++state.repeat_count;
        if (state.repeat_count == std::uint16_t(delay)) {
            state.repeat = held;
            state.repeat_count = std::uint16_t(delay - 2 * h);
        }
    }
    stick_update({state.left_x, state.left_y, state.left_dir_prev, state.left_dir, state.left_entered,
                  state.left_left, state.left_repeat, state.left_repeat_count},
                 delay, h);
    stick_update({state.right_x, state.right_y, state.right_dir_prev, state.right_dir, state.right_entered,
                  state.right_left, state.right_repeat, state.right_repeat_count},
                 delay, h);
}

bool pad_pressed_ok(const PadState& state)
{
    return (state.pressed & kOkMask) != 0;
}

bool pad_pressed_back(const PadState& state)
{
    return (state.pressed & kBackMask) != 0;
}

bool pad_pressed_start(const PadState& state)
{
    return (state.pressed & kPadStart) != 0;
}

bool pad_pressed_back_only(const PadState& state)
{
    return (state.pressed & kPadBack) != 0;
}

bool pad_held_reset_combo(const PadState& state)
{
    return (state.held & kResetCombo) == kResetCombo;
}

int pad_cursor_step(const PadState& state, int* value, int first, int count, int flags)
{
    const int last = count == 0 ? first : first + count - 1;
    const int old = *value;
    const bool horizontal = (flags & kCursorHorizontal) != 0;
    const std::uint16_t increase = horizontal ? kPadRight : kPadDown;
    const std::uint16_t decrease = horizontal ? kPadLeft : kPadUp;
    const std::uint16_t axis = increase | decrease;
    const bool repeat = (flags & kCursorRepeat) != 0;

    std::uint16_t words[3] = {};
    std::uint16_t fresh[3] = {};
    int sources = 0;
    if ((flags & kCursorSticksOnly) == 0) {
        words[sources] = repeat ? state.repeat : state.pressed;
        fresh[sources++] = state.pressed;
    }
    if ((flags & kCursorLeftStick) != 0) {
        words[sources] = repeat ? state.left_repeat : state.left_entered;
        fresh[sources++] = state.left_entered;
    }
    if ((flags & kCursorRightStick) != 0) {
        words[sources] = repeat ? state.right_repeat : state.right_entered;
        fresh[sources++] = state.right_entered;
    }
    int next = old;
    bool fresh_press = false;
    // Sources add up: D-pad and left stick both pushed down in one update move by 2, and opposite
    // directions cancel out.
    for (int i = 0; i < sources; ++i) {
        if ((words[i] & increase) != 0)
            ++next;
        if ((words[i] & decrease) != 0)
            --next;
        if ((fresh[i] & axis) != 0)
            fresh_press = true;
    }

    int result = 0;
    // With kCursorWrapOnPress an auto-repeat stops at the end of the list, and a new press is
    // needed to go round.
    const bool wrap = (flags & kCursorWrap) != 0 || ((flags & kCursorWrapOnPress) != 0 && fresh_press);
    if (count > 1 && wrap) {
        // The result is the step as the player made it, not the jump in value: with first 0 and
        // count 5, going up from 0 sets 4 and returns 4 - (0 + 5) = -1. pad_cursor_wrap needs this
        // small step to move its row.
        if (next < first) {
            result = last - (old + count);
            next = last;
        } else if (next > last) {
            result = first - (old - count);
            next = first;
        } else {
            result = next - old;
        }
    } else {
        next = std::clamp(next, first, last);
        result = next - old;
    }
    *value = next;
    return result;
}

int pad_cursor_wrap(const PadState& state, int* cursor, int* top, int first, int total, int visible,
                    int flags, int* step_out)
{
    int index = *cursor + *top;
    if (total > 0) {
        while (index >= total)
            index -= total;
    }
    const int step = pad_cursor_step(state, &index, first, total, flags);
    *step_out = step;
    if (step == 0)
        return index;
    const int row = *cursor + step;
    // A longer list scrolls: the cursor stays on the edge row and top takes the overshoot. With 12
    // entries, 5 visible, top 7 and cursor 4, a wrapping step down makes top 8 and returns (8 + 4)
    // - 12 = 0.
    if (total > visible) {
        if (row >= visible) {
            *cursor = visible - 1;
            *top += row - visible + 1;
        } else if (row < 0) {
            *cursor = 0;
            *top -= -row;
        } else {
            *cursor = row;
        }
        *top = wrap_into(*top, total);
    } else {
        *cursor = row >= total ? 0 : row < 0 ? total - 1 : row;
    }
    return wrap_into(*top + *cursor, total);
}
