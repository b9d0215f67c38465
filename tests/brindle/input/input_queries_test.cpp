// The device queries on a snapshot filled by hand.

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>
#include <imgui.h>

#include "brindle/api/brindle.h"
#include "brindle/api/input_code.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/sample_input_state.h"
#include "brindle/support/imgui_layer_window.h"

namespace {

constexpr std::int32_t kAny = -1;
constexpr std::int32_t kKeyA = 4;        // SDL scancode
constexpr std::int32_t kLegacyKeyW = 22; // legacy button number
// Legacy numbers overlap between queries: 2 is the wheel when asked as a 1D axis and the pointer
// when asked as a stick.
constexpr std::int32_t kLegacyWheel = 2; // legacy 1D number
constexpr std::int32_t kLegacyLeftStick = 0;
constexpr std::int32_t kLegacyPointer = 2;
constexpr std::int32_t kLeftX = 0;
constexpr std::int32_t kLeftTrigger = 4;

// The queries take signed ids. For the kinds used here the marker bit keeps the value positive and
// far above the legacy numbers 0 to 131, so the two forms cannot be confused.
std::int32_t code(std::int32_t kind, std::int32_t device, std::int32_t proper)
{
    return static_cast<std::int32_t>(make_input_code(kind, device, proper));
}

// Takes axis numbers, not axis values, and builds the code for gamepads only.
std::int32_t stick(std::int32_t device, std::int32_t x, std::int32_t y)
{
    return static_cast<std::int32_t>(make_stick_code(kInputKindGamepad, device, x, y));
}

// Sets nothing but the id. The tests count on the buttons and axes of a new state being zero.
GamepadState gamepad_state(std::int32_t id)
{
    GamepadState state;
    state.device_id = id;
    return state;
}

// Gives each test a fresh context whose snapshot is written directly. The queries read that
// snapshot, so most tests need neither SDL devices nor a sampling step; those that do sample
// replace what was written by hand.
class InputQueries : public ::testing::Test {
protected:
    InputSnapshot& snapshot() { return context.input_devices.snapshot; }
    BrindleContext context;
};

// One query carries two device filters, one packed into the code and one passed with the input
// source, and each may be "any".
struct MatchCase {
    std::int32_t code_device;
    std::int32_t source_device;
    bool held;
};

// Pad 3 holds button 0, pad 5 holds nothing.
TEST_F(InputQueries, GamepadButtonDeviceMatching)
{
    snapshot().gamepads = {gamepad_state(3), gamepad_state(5)};
    snapshot().gamepads[0].buttons[0] = 1;
    // One pad has to pass both filters and hold the button. {3, 5} fails although pad 3 holds it,
    // because no pad is both 3 and 5, and {7, any} fails because no pad 7 is in the snapshot.
    const MatchCase cases[] = {
        {kAny, kAny, true}, {kAny, 3, true}, {kAny, 5, false}, {3, kAny, true}, {5, kAny, false},
        {3, 3, true},       {3, 5, false},   {5, 3, false},    {5, 5, false},   {7, kAny, false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(context.input_down(code(kInputKindGamepad, c.code_device, 0), kInputSourceGamepad,
                                     c.source_device),
                  c.held)
            << "code device " << c.code_device << ", source device " << c.source_device;
    }
    // The source kind must match the kind in the code, even when both devices are "any".
    EXPECT_FALSE(context.input_down(code(kInputKindGamepad, kAny, 0), kInputSourceKeyboard, kAny));
    // SDL3 numbers gamepad buttons 0 to 25, so 26 names none and must read as not held.
    EXPECT_FALSE(context.input_down(code(kInputKindGamepad, kAny, 26), kInputSourceGamepad, kAny));
    // This form takes no source, so the device in the code is the one filter left.
    EXPECT_TRUE(context.input_down_any(code(kInputKindGamepad, 3, 0)));
    EXPECT_TRUE(context.input_down_any(111)); // legacy: pad button 0 on any pad
}

TEST_F(InputQueries, KeysAndMouseButtonsNeedTheirOwnSourceKind)
{
    snapshot().keyboard[kKeyA] = 1;
    snapshot().keyboard[26] = 1;  // W
    snapshot().mouse_buttons = 4; // right
    EXPECT_TRUE(context.input_down(code(kInputKindKeyboard, kAny, kKeyA), kInputSourceKeyboard, 0));
    EXPECT_TRUE(context.input_down(kLegacyKeyW, kInputSourceKeyboard, 0));
    EXPECT_FALSE(context.input_down(kLegacyKeyW, kInputSourceMouse, 0));
    // Scancode 512 is one past SDL's range and must give false, not an index into the key array.
    // Legacy number 132 below fails earlier, as it resolves to nothing.
    EXPECT_FALSE(context.input_down(code(kInputKindKeyboard, kAny, 512), kInputSourceKeyboard, 0));
    EXPECT_FALSE(context.input_down(132, kInputSourceKeyboard, 0));
    // A mouse code is a mask, and one shared bit is enough. With 4 held, 4 | 1 matches, while 1 |
    // 2 has no bit in common with it.
    EXPECT_TRUE(context.input_down(code(kInputKindMouse, kAny, 4 | 1), kInputSourceMouse, 0));
    EXPECT_FALSE(context.input_down(code(kInputKindMouse, kAny, 1 | 2), kInputSourceMouse, 0));
    EXPECT_TRUE(context.input_down(107, kInputSourceMouse, 0)); // legacy right button
    EXPECT_FALSE(context.input_down(107, kInputSourceKeyboard, 0));
    // Kind 3 agrees on both sides but belongs to no known device kind, so agreement alone does not
    // make an input held.
    EXPECT_FALSE(context.input_down(code(3, kAny, 0), 3, kAny));
}

// The key text appears in failure messages only; the scancode drives the test.
struct TypingCase {
    const char* key;
    std::int32_t scancode;
    bool held_while_typing;
};

// While the host takes typed text, a key that types a character is text; Return, the
// arrows, Escape and the modifiers still reach the binds.
TEST_F(InputQueries, TypingHidesOnlyTheKeysThatTypeText)
{
    const TypingCase cases[] = {
        {"A", 4, false},      {"R", 21, false},     {"1", 30, false},          {"space", 44, false},
        {"minus", 45, false}, {"Return", 40, true}, {"Escape", 41, true},      {"Backspace", 42, true},
        {"Tab", 43, true},    {"up", 82, true},     {"left Shift", 225, true}, {"left Ctrl", 224, true},
    };
    for (const TypingCase& c : cases) {
        // Clears the key of the row before, so one key is down at a time and a wrong answer points
        // to its own row.
        snapshot().keyboard.fill(0);
        snapshot().keyboard[static_cast<std::size_t>(c.scancode)] = 1;
        const std::int32_t bound = code(kInputKindKeyboard, kAny, c.scancode);
        context.input_devices.typing = false;
        EXPECT_TRUE(context.input_down(bound, kInputSourceKeyboard, 0)) << c.key;
        // The snapshot stays the same between the two queries, so a change in the answer can come
        // only from the typing flag.
        context.input_devices.typing = true;
        EXPECT_EQ(context.input_down(bound, kInputSourceKeyboard, 0), c.held_while_typing) << c.key;
    }
    // The mouse's buttons are no keys.
    snapshot().mouse_buttons = 1;
    // The flag is still true from the last row of the loop, which is what gives this check its
    // meaning.
    EXPECT_TRUE(context.input_down(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0));
}

TEST_F(InputQueries, ImGuiTakesKeyboardAndMouseButNotPads)
{
    snapshot().keyboard[kKeyA] = 1;
    snapshot().mouse_buttons = 1;
    snapshot().wheel_steps = 3.0f;
    snapshot().pointer_window_x = 0.5f;
    snapshot().gamepads = {gamepad_state(3)};
    snapshot().gamepads[0].buttons[0] = 1;
    // A bare context is not the layer: its wishes are not asked.
    ImGui::CreateContext();
    ImGui::GetIO().WantCaptureKeyboard = true;
    ImGui::GetIO().WantCaptureMouse = true;
    EXPECT_TRUE(context.input_down(code(kInputKindKeyboard, kAny, kKeyA), kInputSourceKeyboard, 0));
    EXPECT_TRUE(context.input_down(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0));
    // ImGui makes a new context current only when there is none. The bare one has to go before the
    // layer is set up, or GetIO below could still reach it.
    ImGui::DestroyContext();
    const brindle_test::ImguiLayerWindow layer;
    QT_SKIP_WITHOUT_LAYER(layer);
    ASSERT_TRUE(layer.init());
    // The two wishes are raised one at a time to show that each silences its own device and leaves
    // the other alone. The pad is held throughout and answers in both cases.
    ImGui::GetIO().WantCaptureMouse = false;
    ImGui::GetIO().WantCaptureKeyboard = true;
    EXPECT_FALSE(context.input_down(code(kInputKindKeyboard, kAny, kKeyA), kInputSourceKeyboard, 0));
    EXPECT_TRUE(context.input_down(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0));
    EXPECT_TRUE(context.input_down(code(kInputKindGamepad, kAny, 0), kInputSourceGamepad, kAny));
    ImGui::GetIO().WantCaptureKeyboard = false;
    ImGui::GetIO().WantCaptureMouse = true;
    EXPECT_TRUE(context.input_down(code(kInputKindKeyboard, kAny, kKeyA), kInputSourceKeyboard, 0));
    EXPECT_FALSE(context.input_down(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0));
    // The mouse wish covers the analog inputs too: the snapshot still holds 3 wheel steps and a
    // pointer at 0.5, yet both queries read zero.
    EXPECT_EQ(context.input_axis(kLegacyWheel, kInputSourceMouse, 0), 0.0f);
    EXPECT_EQ(context.input_stick(kLegacyPointer), std::make_pair(0.0f, 0.0f));
    EXPECT_TRUE(context.input_down(code(kInputKindGamepad, kAny, 0), kInputSourceGamepad, kAny));
}

TEST_F(InputQueries, LayoutEditorSilencesEverything)
{
    snapshot().keyboard[kKeyA] = 1;
    snapshot().mouse_buttons = 1;
    snapshot().wheel_steps = 3.0f;
    snapshot().pointer_window_x = 0.5f;
    snapshot().gamepads = {gamepad_state(3)};
    snapshot().gamepads[0].buttons[0] = 1;
    snapshot().gamepads[0].axes = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    context.layout_editor.editor_enabled = true;
    EXPECT_FALSE(context.input_down(code(kInputKindKeyboard, kAny, kKeyA), kInputSourceKeyboard, 0));
    EXPECT_FALSE(context.input_down(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0));
    // Unlike ImGui's wishes, the layout editor silences the pads as well.
    EXPECT_FALSE(context.input_down(code(kInputKindGamepad, kAny, 0), kInputSourceGamepad, kAny));
    EXPECT_EQ(context.input_axis(kLegacyWheel, kInputSourceMouse, 0), 0.0f);
    EXPECT_EQ(context.input_axis(0, kInputSourceGamepad, kAny), 0.0f);
    EXPECT_EQ(context.input_stick(kLegacyLeftStick), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(context.input_stick(kLegacyPointer), std::make_pair(0.0f, 0.0f));
    // The value is back without a new sample, so the editor holds back the answers and leaves the
    // snapshot as it was.
    context.layout_editor.editor_enabled = false;
    EXPECT_EQ(context.input_axis(0, kInputSourceGamepad, kAny), 0.5f);
}

TEST_F(InputQueries, AxisDevicesMustAgree)
{
    snapshot().wheel_steps = 3.0f;
    EXPECT_EQ(context.input_axis(kLegacyWheel, kInputSourceKeyboard, 0), 0.0f);
    // A wheel step counts as a tenth of the axis range, so 3 steps read as 0.3.
    EXPECT_FLOAT_EQ(context.input_axis(kLegacyWheel, kInputSourceMouse, 0), 0.3f);
    // The mouse is device 0. A code that names device 2 fails even when the source accepts any
    // device.
    EXPECT_EQ(context.input_axis(code(kInputKindMouse, 2, 0), kInputSourceMouse, kAny), 0.0f);
    EXPECT_FLOAT_EQ(context.input_axis(code(kInputKindMouse, 0, 0), kInputSourceMouse, 0), 0.3f);
    // The wheel is code 0, the one mouse axis used here, and code 1 reads zero. Legacy 1D number 3
    // below is past the end of its list.
    EXPECT_EQ(context.input_axis(code(kInputKindMouse, kAny, 1), kInputSourceMouse, 0), 0.0f);
    EXPECT_EQ(context.input_axis(3, kInputSourceGamepad, kAny), 0.0f);
}

TEST_F(InputQueries, StrongestOfTwoPadsAndTheTie)
{
    snapshot().gamepads = {gamepad_state(3), gamepad_state(5)};
    snapshot().gamepads[0].axes[kLeftX] = 0.5f;
    snapshot().gamepads[1].axes[kLeftX] = -0.8f;
    const std::int32_t left_x = code(kInputKindGamepad, kAny, kLeftX);
    // Strength is compared by size and the sign is kept: 0.8 beats 0.5, so the answer is -0.8.
    // Naming pad 3 as the source leaves the stronger pad out.
    EXPECT_FLOAT_EQ(context.input_axis(left_x, kInputSourceGamepad, kAny), -0.8f);
    EXPECT_FLOAT_EQ(context.input_axis(left_x, kInputSourceGamepad, 3), 0.5f);
    EXPECT_EQ(context.input_axis(left_x, kInputSourceGamepad, 9), 0.0f);
    EXPECT_EQ(context.input_axis(left_x, kInputSourceMouse, kAny), 0.0f);
    EXPECT_FLOAT_EQ(context.axis_value(code(kInputKindGamepad, 3, kLeftX)), 0.5f);

    snapshot().gamepads[0].axes[kLeftX] = -0.5f;
    snapshot().gamepads[1].axes[kLeftX] = 0.5f;
    // Both values have size 0.5, so the earlier pad in the snapshot wins. The result would flip if
    // the order of the pads changed.
    EXPECT_FLOAT_EQ(context.input_axis(left_x, kInputSourceGamepad, kAny), -0.5f);

    snapshot().gamepads[0].axes[kLeftTrigger] = 0.25f;
    EXPECT_FLOAT_EQ(context.input_axis(0, kInputSourceGamepad, kAny), 0.25f); // legacy left trigger
    EXPECT_EQ(context.input_axis(1, kInputSourceGamepad, kAny), 0.0f);

    // Sticks: the longest pair, whoever owns it; the earlier pad keeps a tie.
    snapshot().gamepads[0].axes[0] = 0.6f;
    // The pads now hold (0.6, 0) and (0, -0.7). The answer must be one pad's whole pair; taking
    // the strongest value of each axis would give (0.6, -0.7), a direction nobody is pushing.
    snapshot().gamepads[0].axes[1] = 0.0f;
    snapshot().gamepads[1].axes[0] = 0.0f;
    snapshot().gamepads[1].axes[1] = -0.7f;
    EXPECT_EQ(context.input_stick(kLegacyLeftStick), std::make_pair(0.0f, -0.7f));
    EXPECT_EQ(context.input_stick(stick(3, 0, 1)), std::make_pair(0.6f, 0.0f));
    snapshot().gamepads[1].axes[1] = -0.6f;
    EXPECT_EQ(context.input_stick(stick(kAny, 0, 1)), std::make_pair(0.6f, 0.0f));
    // A pad has axes 0 to 5. One bad axis number voids the whole pair, although axis 0 alone would
    // read 0.6.
    EXPECT_EQ(context.input_stick(stick(kAny, 0, 6)), std::make_pair(0.0f, 0.0f));
    snapshot().gamepads.clear();
    EXPECT_EQ(context.input_stick(kLegacyLeftStick), std::make_pair(0.0f, 0.0f));
}

// The wheel axis reads this update's notches only, fractions kept.
TEST_F(InputQueries, WheelReadsTheCurrentUpdate)
{
    const auto wheel = [&] { return context.input_axis(kLegacyWheel, kInputSourceMouse, 0); };
    // Notches add up outside the snapshot until the next sample moves the sum in and starts again
    // from zero. Here 1 + 2 gives 0.3 after the first sample and 0 after the second.
    context.add_wheel(1.0f);
    context.add_wheel(2.0f);
    EXPECT_EQ(wheel(), 0.0f); // not sampled yet
    sample_input_state(context);
    EXPECT_FLOAT_EQ(wheel(), 0.3f);
    sample_input_state(context);
    EXPECT_EQ(wheel(), 0.0f);
    // Twelve notches would make 1.2, and the axis stops at 1. The surplus is dropped, not carried
    // over, as the next sample reads 0.
    for (int i = 0; i < 12; ++i)
        context.add_wheel(1.0f);
    sample_input_state(context);
    EXPECT_EQ(wheel(), 1.0f);
    sample_input_state(context);
    EXPECT_EQ(wheel(), 0.0f);
    context.add_wheel(-0.25f);
    context.add_wheel(-0.25f);
    sample_input_state(context);
    EXPECT_FLOAT_EQ(wheel(), -0.05f);
}

TEST_F(InputQueries, WheelEventsKeepFractionsUnlessImGuiWantsTheMouse)
{
    // Uses a framework handle instead of the fixture's context, because events enter through the
    // public calls.
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& framework = brindle_context(&handle);
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.y = 0.5f;
    brindle_handle_event(&handle, &event);
    brindle_handle_event(&handle, &event);
    {
        // The third event arrives while ImGui wants the mouse and must not be counted. The block
        // ends the layer before the query, which would itself read 0 under that wish. What remains
        // is 0.5 + 0.5 = 1 step, or 0.1.
        const brindle_test::ImguiLayerWindow layer;
        QT_SKIP_WITHOUT_LAYER(layer);
        ASSERT_TRUE(layer.init());
        ImGui::GetIO().WantCaptureMouse = true;
        brindle_handle_event(&handle, &event);
    }
    brindle_sample_input(&handle);
    EXPECT_FLOAT_EQ(framework.input_axis(kLegacyWheel, kInputSourceMouse, 0), 0.1f);
}

} // namespace
