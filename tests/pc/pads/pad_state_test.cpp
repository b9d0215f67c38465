/*
 * Feeds hand-built pad readings to the pad-state functions and checks the resulting record field
 * by field, or byte by byte through hex_of. Tests that need a history keep one PadState across
 * several pad_state_from_device calls, since edges and repeats come from comparing an update with
 * those before it; the last argument of that call is the cadence, which sets the repeat timing.
 * The repeat tests turn a steady reading into a list of update numbers and compare it with
 * repeat_sequence. The press, hold and cursor tests skip the device step and write the state words
 * directly.
 */
#include "pc/pads/pad_state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Builds a connected reading. The analog bytes stay as PadReading initialises them, so a test that
// wants one sets it afterwards; a lost device is written as PadReading{} instead.
PadReading reading(std::uint16_t digital, std::int16_t lx = 0, std::int16_t ly = 0, std::int16_t rx = 0,
                   std::int16_t ry = 0)
{
    PadReading r;
    r.connected = 1;
    r.buttons = digital;
    r.left_x = lx;
    r.left_y = ly;
    r.right_x = rx;
    r.right_y = ry;
    return r;
}

// Gives two lowercase hex digits per byte, in memory order. Copying the raw bytes takes in any
// padding too, so a test that expects only zeros demands it of the whole record, not just of its
// named fields.
std::string hex_of(const PadState& state)
{
    unsigned char bytes[sizeof(PadState)];
    std::memcpy(bytes, &state, sizeof bytes);
    std::string out;
    // Two digits and the terminating null; in a smaller buffer snprintf would cut off the second
    // digit.
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

TEST(PadShapers, TriggerByteCutsRestNoiseAndCaps)
{
    struct Case {
        int in;
        int out;
    };
    // 30 is the last value that gives 0 and 31 passes through unscaled, so the output jumps from 0
    // to 31. 300 and -5 lie outside a byte and are clamped to 255 and 0.
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{31, 31}, Case{255, 255}, Case{300, 255}, Case{-5, 0}})
        EXPECT_EQ(pad_trigger_byte(c.in), c.out) << c.in;
}

TEST(PadShapers, AxisDeadZone)
{
    struct Case {
        int v, inner, outer, out;
    };
    // Between the zones the output runs from 0 at v = inner to 32767 at v = 32767 - outer, and the
    // sign of v is kept. -32768 gives -32767, so both directions have the same reach. A value
    // equal to inner still gives 0, and 32000 with an outer zone of 3000 lies past 29767 and is
    // held at full.
    const Case cases[] = {
        {-32768, 0, 0, -32767},
        {32767, 0, 0, 32767},
        {999, 1000, 0, 0},
        {-999, 1000, 0, 0},
        {1000, 1000, 0, 0},
        {32767 - 3000, 0, 3000, 32767},
        {32000, 0, 3000, 32767},
        {-32000, 0, 3000, -32767},
        {16383, 0, 0, 16383},
        // (20000 - 1000) * 32767 / (32767 - 1000 - 3000), truncated
        {20000, 1000, 3000, 21641},
        {-20000, 1000, 3000, -21641},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pad_axis_dead_zone(c.v, c.inner, c.outer), c.out)
            << c.v << " " << c.inner << " " << c.outer;
}

TEST(PadShapers, AxisDeadZoneWithoutSpanGivesZero)
{
    // 32767 - 20000 - 12767 is 0, which would be the divisor of the scaling. The result is 0 here
    // even at full deflection, because there is no range left to scale over.
    EXPECT_EQ(pad_axis_dead_zone(32767, 20000, 12767), 0);
}

TEST(PadState, EdgeTable)
{
    struct Step {
        std::uint16_t digital;
        std::uint8_t analog_a;
        std::uint16_t held, pressed, released;
    };
    // The rows are successive updates of one state, so each depends on the row above. Analog byte
    // 62 leaves kPadA up and 63 puts it down. In the fifth row the byte alone keeps kPadA held, so
    // it is not pressed again while kPadStart is released. The last two rows show that a release
    // is reported for one update only.
    const Step steps[] = {
        {kPadUp, 0, kPadUp, kPadUp, 0},
        {kPadUp | kPadStart, 0, kPadUp | kPadStart, kPadStart, 0},
        {kPadStart, 62, kPadStart, 0, kPadUp},
        {kPadStart, 63, kPadStart | kPadA, kPadA, 0},
        {0, 255, kPadA, 0, kPadStart},
        {0, 0, 0, 0, kPadA},
        {0, 0, 0, 0, 0},
    };
    PadState state;
    std::uint16_t before = 0;
    int n = 0;
    for (const Step& s : steps) {
        PadReading r = reading(s.digital);
        r.analog[0] = s.analog_a;
        pad_state_from_device(state, r, 60);
        EXPECT_EQ(state.connected, 1) << n;
        EXPECT_EQ(state.held_prev, before) << n;
        EXPECT_EQ(state.held, s.held) << n;
        EXPECT_EQ(state.pressed, s.pressed) << n;
        EXPECT_EQ(state.released, s.released) << n;
        EXPECT_EQ(state.analog[0], s.analog_a) << n;
        // Carries over the expected word, not state.held, so a wrong held word cannot make the
        // next held_prev check pass.
        before = s.held;
        ++n;
    }
}

TEST(PadState, EveryAnalogByteSetsItsBit)
{
    for (int i = 0; i < 8; ++i) {
        // A fresh state for each byte keeps bits of the previous round out of held. 63 is the
        // lowest byte that counts as down: byte 0 gives 0x100 and byte 7 gives 0x8000.
        PadState state;
        PadReading r = reading(0);
        r.analog[i] = 63;
        pad_state_from_device(state, r, 60);
        EXPECT_EQ(state.held, std::uint16_t(0x100 << i)) << i;
    }
}

TEST(PadState, LostDeviceClearsAndComesBackPressed)
{
    PadState state;
    pad_state_from_device(state, reading(kPadB | kPadLeft, 20000, 20000, -20000, 0), 60);
    // The repeated reading fills held_prev and the previous stick direction as well, so the zero
    // check after the loss covers those fields too.
    pad_state_from_device(state, reading(kPadB | kPadLeft, 20000, 20000, -20000, 0), 60);
    pad_state_from_device(state, PadReading{}, 60);
    EXPECT_EQ(hex_of(state), std::string(2 * sizeof(PadState), '0'));
    // The loss wiped the held word, so buttons that may have been down all along count as new
    // presses when the pad returns, and nothing counts as released.
    pad_state_from_device(state, reading(kPadB | kPadLeft), 60);
    EXPECT_EQ(state.pressed, kPadB | kPadLeft);
    EXPECT_EQ(state.released, 0);
}

TEST(PadState, ClearKeepsConnected)
{
    PadState state;
    pad_state_from_device(state, reading(kPadA, 100, 100), 60);
    pad_state_clear(state);
    EXPECT_EQ(state.connected, 1);
    // connected is the one field the clear leaves alone; with it zeroed by hand, the whole record
    // must be zero bytes.
    state.connected = 0;
    EXPECT_EQ(hex_of(state), std::string(2 * sizeof(PadState), '0'));
}

// Updates (from the press at 0) on which a word pulses while the reading stays the same.
template <typename Word>
std::vector<int> pulses(const PadReading& held, int cadence, int updates, Word word)
{
    // The state starts empty, so update 0 is the press itself and appears as a pulse at 0. word
    // picks the field and bits to watch; several bits set in one update still give one entry.
    PadState state;
    std::vector<int> at;
    for (int u = 0; u < updates; ++u) {
        pad_state_from_device(state, held, cadence);
        if (word(state) != 0)
            at.push_back(u);
    }
    return at;
}

std::vector<int> repeat_sequence(int first, int delay, int every, int updates)
{
    // Takes first as given, then delay, delay + every and so on while below updates: 0, 18, 6, 40
    // gives 0, 18, 24, 30, 36.
    std::vector<int> at{first};
    for (int u = delay; u < updates; u += every)
        at.push_back(u);
    return at;
}

TEST(PadState, ButtonRepeatAtEachCadence)
{
    struct Case {
        int cadence, delay, every;
    };
    // Delay and gap are counted in updates, not in time. At cadence 60 the pulses come at 0, 20,
    // 22 and so on up to 38; at cadence 30 they come at 0, 20, 24 and so on up to 36.
    for (const Case c : {Case{60, 20, 2}, Case{30, 20, 4}, Case{20, 18, 6}}) {
        const auto got =
            pulses(reading(kPadA), c.cadence, 40, [](const PadState& s) { return s.repeat & kPadA; });
        EXPECT_EQ(got, repeat_sequence(0, c.delay, c.every, 40)) << c.cadence;
    }
}

TEST(PadState, RepeatPulsesEveryHeldButton)
{
    PadState state;
    pad_state_from_device(state, reading(kPadA), 60);
    // kPadA went down at update 0 and kPadDown joins at 1. Twenty updates run here, so the one
    // after the loop is update 21, exactly 20 after the latest press. Counted from kPadA, the
    // pulses would fall on 20 and 22 and update 21 would be empty.
    for (int u = 1; u < 21; ++u)
        pad_state_from_device(state, reading(kPadA | kPadDown), 60);
    // the press of Down at update 1 restarted the delay
    pad_state_from_device(state, reading(kPadA | kPadDown), 60);
    EXPECT_EQ(state.repeat, kPadA | kPadDown);
}

TEST(PadState, ReleaseAndPressAgainRestartsTheDelay)
{
    PadState state;
    // Updates 0 to 24 run past the first repeats at 20, 22 and 24, so the button is let go in the
    // fast phase. One empty update is enough to make the next press wait the full delay again.
    for (int u = 0; u < 25; ++u)
        pad_state_from_device(state, reading(kPadA), 60);
    pad_state_from_device(state, reading(0), 60);
    EXPECT_EQ(state.repeat, 0);
    std::vector<int> at;
    for (int u = 0; u < 24; ++u) {
        pad_state_from_device(state, reading(kPadA), 60);
        if (state.repeat != 0)
            at.push_back(u);
    }
    EXPECT_EQ(at, (std::vector<int>{0, 20, 22}));
}

TEST(PadState, StickRepeatFollowsDeflection)
{
    struct Case {
        int cadence;
        std::int16_t x;
        int every;
    };
    // dev = x - 63: 24575 is the last slow value, anything beyond repeats twice as fast
    const Case cases[] = {{60, 32767, 1}, {60, 24575 + 63, 2}, {60, 24576 + 63, 1},
                          {30, 32767, 2}, {30, 20000, 4},      {20, 32767, 3}};
    for (const Case& c : cases) {
        // The sticks wait as long as the buttons do at the same cadence; only the gap after that
        // depends on the deflection.
        const int delay = c.cadence == 20 ? 18 : 20;
        const auto left = pulses(reading(0, c.x, 0), c.cadence, 40,
                                 [](const PadState& s) { return s.left_repeat & kPadRight; });
        EXPECT_EQ(left, repeat_sequence(0, delay, c.every, 40)) << c.cadence << " " << c.x;
        // The negated value on the vertical axis must read as kPadDown, with the same size of
        // deviation and so the same gap as on the left stick. No x in the table exceeds 32767, so
        // the cast back from int loses nothing.
        const auto right = pulses(reading(0, 0, 0, 0, std::int16_t(-c.x)), c.cadence, 40,
                                  [](const PadState& s) { return s.right_repeat & kPadDown; });
        EXPECT_EQ(right, repeat_sequence(0, delay, c.every, 40)) << c.cadence << " " << c.x;
    }
}

TEST(PadState, StickDiagonalAddsBothDeviations)
{
    // 12400 + 12400 beyond the threshold is past the slow range, though neither axis is
    const auto got =
        pulses(reading(0, 12463, 12463), 60, 26, [](const PadState& s) { return s.left_repeat; });
    // 12463 - 63 is 12400 per axis and 24800 together, above the slow limit of 24575, so after the
    // press at 0 a pulse comes on each update from 20 to 25.
    EXPECT_EQ(got, repeat_sequence(0, 20, 1, 26));
}

TEST(PadState, StickDirectionsEnterAndLeave)
{
    PadState state;
    // 64 is the smallest deflection that counts as a direction; 63 is still rest.
    pad_state_from_device(state, reading(0, 64, 0), 60);
    EXPECT_EQ(state.left_dir, kPadRight);
    EXPECT_EQ(state.left_entered, kPadRight);
    for (int u = 0; u < 5; ++u)
        pad_state_from_device(state, reading(0, 64, 0), 60);
    // The update that entered kPadRight is not counted, the five steady ones after it are.
    // Entering a further direction sets the count back to 0 even though kPadRight stays held.
    EXPECT_EQ(state.left_repeat_count, 5);
    pad_state_from_device(state, reading(0, 20000, 20000), 60);
    EXPECT_EQ(state.left_dir_prev, kPadRight);
    EXPECT_EQ(state.left_dir, kPadRight | kPadUp);
    EXPECT_EQ(state.left_entered, kPadUp);
    EXPECT_EQ(state.left_repeat, kPadUp);
    EXPECT_EQ(state.left_repeat_count, 0);
    // 63 falls back to rest and -64 just passes the threshold, so kPadRight and kPadUp leave in
    // the same update in which kPadDown enters. In the next reading the axes swap roles: -64 on x
    // is kPadLeft and -63 on y is nothing.
    pad_state_from_device(state, reading(0, 63, -64), 60);
    EXPECT_EQ(state.left_dir, kPadDown);
    EXPECT_EQ(state.left_entered, kPadDown);
    EXPECT_EQ(state.left_left, kPadRight | kPadUp);
    pad_state_from_device(state, reading(0, -64, -63), 60);
    EXPECT_EQ(state.left_dir, kPadLeft);
    EXPECT_EQ(state.right_dir, 0);
}

// A record with something in nearly every field; pad_record_layout_check.py decodes the
// same bytes with Python's struct and checks each field by name.
constexpr const char* kGoldenRecord = "0100118110410040018000400000c80000000000"
                                      "6400204ed08a0a000a0000000000000001000000"
                                      "0000050000000000050000000000";

TEST(PadState, GoldenRecordBytes)
{
    // It takes two updates to fill the previous-state and released fields. kPadUp is dropped, as
    // is analog byte 7, whose 63 had set 0x8000, while byte 6 adds 0x4000 as a new press. The left
    // stick stays put and the right one returns to rest. Moving or resizing a field changes the
    // bytes and breaks the match.
    PadState state;
    PadReading first = reading(kPadUp | kPadStart, 20000, -30000, -100, 64);
    first.analog[0] = 200;
    first.analog[7] = 63;
    pad_state_from_device(state, first, 60);
    PadReading second = reading(kPadStart, 20000, -30000, 0, 0);
    second.analog[0] = 200;
    second.analog[6] = 100;
    pad_state_from_device(state, second, 60);
    EXPECT_EQ(hex_of(state), kGoldenRecord) << "actual: " << hex_of(state);
}

TEST(PadTests, PressAndHoldTests)
{
    struct Case {
        std::uint16_t pressed, held;
        bool ok, back, start, back_only, combo;
    };
    // kPadStart and kPadA both confirm, kPadB and kPadBack both go back, and back_only accepts
    // kPadBack alone. The combo needs all bits of 0xC0C0: 0xC080 lacks 0x0040 and fails, while the
    // extra bits of 0xFFFF do no harm.
    const Case cases[] = {
        {kPadStart, 0, true, false, true, false, false},       {kPadA, 0, true, false, false, false, false},
        {kPadB, 0, false, true, false, false, false},          {kPadBack, 0, false, true, false, true, false},
        {kPadX | kPadY, 0, false, false, false, false, false}, {0, 0xC0C0, false, false, false, false, true},
        {0, 0xC080, false, false, false, false, false},        {0, 0xFFFF, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        PadState s;
        s.pressed = c.pressed;
        s.held = c.held;
        EXPECT_EQ(pad_pressed_ok(s), c.ok) << c.pressed;
        EXPECT_EQ(pad_pressed_back(s), c.back) << c.pressed;
        EXPECT_EQ(pad_pressed_start(s), c.start) << c.pressed;
        EXPECT_EQ(pad_pressed_back_only(s), c.back_only) << c.pressed;
        EXPECT_EQ(pad_held_reset_combo(s), c.combo) << c.held;
    }
}

// One call of pad_cursor_step: the state words to set, the cursor with its range from first to
// first + count - 1, and the value and return expected afterwards.
struct CursorCase {
    const char* name;
    std::uint16_t pressed, repeat, left_entered, left_repeat, right_entered;
    int value, first, count, flags;
    int expect_value, expect_step;
};

TEST(PadCursor, StepTable)
{
    // The returned step is the movement asked for and keeps its sign across a wrap: going from 4
    // to 0 returns 1, not -4. A move stopped at the end returns 0. With first 2 and count 3 the
    // rows are 2 to 4, so up from 2 lands on 4. Under kCursorWrapOnPress a held button runs to the
    // end and stops there until a fresh press takes it round.
    const CursorCase cases[] = {
        {"down clamps at the end", kPadDown, 0, 0, 0, 0, 4, 0, 5, 0, 4, 0},
        {"down always wraps", kPadDown, 0, 0, 0, 0, 4, 0, 5, kCursorWrap, 0, 1},
        {"down wraps on a press", kPadDown, 0, 0, 0, 0, 4, 0, 5, kCursorWrapOnPress, 0, 1},
        {"a repeat does not wrap", 0, kPadDown, 0, 0, 0, 4, 0, 5, kCursorWrapOnPress | kCursorRepeat, 4, 0},
        {"a repeat moves inside", 0, kPadDown, 0, 0, 0, 2, 0, 5, kCursorRepeat, 3, 1},
        {"up wraps to the end", kPadUp, 0, 0, 0, 0, 0, 0, 5, kCursorWrap, 4, -1},
        {"up from a first of 2", kPadUp, 0, 0, 0, 0, 2, 2, 3, kCursorWrap, 4, -1},
        {"right ignored vertically", kPadRight, 0, 0, 0, 0, 2, 0, 5, 0, 2, 0},
        {"right moves horizontally", kPadRight, 0, 0, 0, 0, 2, 0, 5, kCursorHorizontal, 3, 1},
        {"left moves horizontally", kPadLeft, 0, 0, 0, 0, 2, 0, 5, kCursorHorizontal, 1, -1},
        {"pad and stick add", kPadDown, 0, kPadDown, 0, 0, 0, 0, 5, kCursorLeftStick, 2, 2},
        {"stick ignored without flag", 0, 0, kPadDown, 0, 0, 0, 0, 5, 0, 0, 0},
        {"sticks only", kPadDown, 0, 0, 0, kPadDown, 0, 0, 5, kCursorSticksOnly | kCursorRightStick, 1, 1},
        {"stick repeat words", 0, 0, 0, kPadUp, 0, 3, 0, 5, kCursorLeftStick | kCursorRepeat, 2, -1},
        {"stick press wraps", 0, 0, kPadDown, 0, 0, 4, 0, 5, kCursorLeftStick | kCursorWrapOnPress, 0, 1},
        {"up and down cancel", kPadUp | kPadDown, 0, 0, 0, 0, 2, 0, 5, 0, 2, 0},
        {"a single row never wraps", kPadDown, 0, 0, 0, 0, 0, 0, 1, kCursorWrap, 0, 0},
        {"count 0 holds first", kPadDown, 0, 0, 0, 0, 3, 3, 0, 0, 3, 0},
    };
    for (const CursorCase& c : cases) {
        PadState s;
        s.pressed = c.pressed;
        s.repeat = c.repeat;
        s.left_entered = c.left_entered;
        s.left_repeat = c.left_repeat;
        s.right_entered = c.right_entered;
        int value = c.value;
        EXPECT_EQ(pad_cursor_step(s, &value, c.first, c.count, c.flags), c.expect_step) << c.name;
        EXPECT_EQ(value, c.expect_value) << c.name;
    }
}

TEST(PadCursor, WrapTable)
{
    struct Case {
        const char* name;
        std::uint16_t pressed;
        int cursor, top, total, visible, flags;
        int expect_cursor, expect_top, expect_index, expect_step;
    };
    // cursor is the row inside the window, top the entry shown in its first row, and the returned
    // index is their sum modulo total. At the last row the window scrolls and the cursor stays: 3
    // + 7 = 10 gives entry 0. When the whole list fits, as with total 3 and visible 4, top stays 0
    // and the cursor wraps instead.
    const Case cases[] = {
        {"scrolls past the end", kPadDown, 3, 6, 10, 4, kCursorWrap, 3, 7, 0, 1},
        {"moves inside the window", kPadDown, 1, 6, 10, 4, kCursorWrap, 2, 6, 8, 1},
        {"scrolls back from the top", kPadUp, 0, 0, 10, 4, kCursorWrap, 0, 9, 9, -1},
        {"short list wraps the cursor", kPadDown, 2, 0, 3, 4, kCursorWrap, 0, 0, 0, 1},
        {"short list wraps upwards", kPadUp, 0, 0, 3, 4, kCursorWrap, 2, 0, 2, -1},
        {"no step keeps all", 0, 1, 8, 10, 4, kCursorWrap, 1, 8, 9, 0},
    };
    for (const Case& c : cases) {
        PadState s;
        s.pressed = c.pressed;
        int cursor = c.cursor;
        int top = c.top;
        // 99 is not an expected step in any row, so the row without a press shows that the call
        // writes 0 here rather than leaving the variable alone.
        int step = 99;
        EXPECT_EQ(pad_cursor_wrap(s, &cursor, &top, 0, c.total, c.visible, c.flags, &step), c.expect_index)
            << c.name;
        EXPECT_EQ(cursor, c.expect_cursor) << c.name;
        EXPECT_EQ(top, c.expect_top) << c.name;
        EXPECT_EQ(step, c.expect_step) << c.name;
    }
}

} // namespace
