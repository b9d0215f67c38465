/*
 * Feeds SDL events built by hand to fight_mouse_keys_event and reads the key flags, the mouse
 * distance and the relative-mouse state it keeps in a FightView. The key tests pass a null window,
 * while FightMouseLook opens a real one because the right button switches SDL's relative mouse
 * mode on it. The view keeps its state from event to event, so each key case begins with a fresh
 * one and the look test relies on the order of its events.
 */
#include "battle/run/fight_mouse_keys_event.h"

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_video.h>

#include "battle/scene/fight_view.h"

namespace {

// The direction is set twice, as SDL itself does it: in the event type and in the down field. The
// two must agree.
SDL_Event mouse_keys_key(bool down, SDL_Scancode code)
{
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.scancode = code;
    event.key.down = down;
    return event;
}

SDL_Event mouse_keys_button(bool down, Uint8 button)
{
    SDL_Event event{};
    event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.button = button;
    event.button.down = down;
    return event;
}

SDL_Event mouse_keys_motion(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.xrel = x;
    event.motion.yrel = y;
    return event;
}

TEST(FightMouseKeysEvent, EachKeySetsItsFlag)
{
    struct Case {
        SDL_Scancode code;
        int flag; // -1: no flag
    };
    // E and Space share one flag, as do Q and the left Ctrl. The right Shift and Ctrl and the
    // arrow key set nothing, so the two sides of the keyboard are told apart.
    const Case cases[] = {
        {SDL_SCANCODE_W, kFightKeyForward},
        {SDL_SCANCODE_S, kFightKeyBack},
        {SDL_SCANCODE_A, kFightKeyLeft},
        {SDL_SCANCODE_D, kFightKeyRight},
        {SDL_SCANCODE_E, kFightKeyUp},
        {SDL_SCANCODE_SPACE, kFightKeyUp},
        {SDL_SCANCODE_Q, kFightKeyDown},
        {SDL_SCANCODE_LCTRL, kFightKeyDown},
        {SDL_SCANCODE_LSHIFT, kFightKeyFast},
        {SDL_SCANCODE_RSHIFT, -1},
        {SDL_SCANCODE_RCTRL, -1},
        {SDL_SCANCODE_UP, -1},
        {SDL_SCANCODE_F, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        FightView view;
        fight_mouse_keys_event(view, mouse_keys_key(true, c.code), nullptr);
        // With a flag of -1 no k matches, so all seven flags must be 0. For the other keys this
        // also shows that no second flag is set.
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(view.keys[k], k == c.flag ? 1 : 0) << k;
        // A repeat sets it again; the key going up clears it.
        fight_mouse_keys_event(view, mouse_keys_key(true, c.code), nullptr);
        // A key without a flag has -1 here, which must not be used as an index.
        if (c.flag >= 0) {
            EXPECT_EQ(view.keys[c.flag], 1);
        }
        fight_mouse_keys_event(view, mouse_keys_key(false, c.code), nullptr);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(view.keys[k], 0) << k;
    }
}

// Either key of a pair clears the flag when it goes up, the other one still held.
TEST(FightMouseKeysEvent, ReleasingOneOfTwoUpKeysClearsUp)
{
    // The flag holds 0 or 1 and does not count keys: Space sets it, E sets it again, and E going
    // up clears it.
    FightView view;
    fight_mouse_keys_event(view, mouse_keys_key(true, SDL_SCANCODE_SPACE), nullptr);
    fight_mouse_keys_event(view, mouse_keys_key(true, SDL_SCANCODE_E), nullptr);
    EXPECT_EQ(view.keys[kFightKeyUp], 1);
    fight_mouse_keys_event(view, mouse_keys_key(false, SDL_SCANCODE_E), nullptr);
    EXPECT_EQ(view.keys[kFightKeyUp], 0);
}

class FightMouseLook : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp at once and the test body is not run, so a machine without a display
        // does not fail the test.
        if (!SDL_InitSubSystem(SDL_INIT_VIDEO))
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window_ = SDL_CreateWindow("mouse look test", 320, 240, 0);
        if (window_ == nullptr)
            GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    void TearDown() override
    {
        // TearDown runs even after a skip, when there may be no window. The window goes before the
        // video subsystem it belongs to.
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(FightMouseLook, RightButtonLooksAndSwitchesRelativeMode)
{
    FightView view;
    // Without the right button held the camera does not turn.
    fight_mouse_keys_event(view, mouse_keys_motion(4.0f, -2.0f), window_);
    EXPECT_EQ(view.mouse_dx, 0.0f);
    EXPECT_EQ(view.mouse_dy, 0.0f);
    fight_mouse_keys_event(view, mouse_keys_button(true, SDL_BUTTON_LEFT), window_);
    EXPECT_EQ(view.relative_mouse, 0);
    EXPECT_FALSE(SDL_GetWindowRelativeMouseMode(window_));

    fight_mouse_keys_event(view, mouse_keys_button(true, SDL_BUTTON_RIGHT), window_);
    EXPECT_EQ(view.relative_mouse, 1);
    EXPECT_TRUE(SDL_GetWindowRelativeMouseMode(window_));
    // The motions add up: 4.0 + 0.5 = 4.5 and -2.0 + 1.25 = -0.75. These values are exact in a
    // float, so they can be compared for equality.
    fight_mouse_keys_event(view, mouse_keys_motion(4.0f, -2.0f), window_);
    fight_mouse_keys_event(view, mouse_keys_motion(0.5f, 1.25f), window_);
    EXPECT_EQ(view.mouse_dx, 4.5f);
    EXPECT_EQ(view.mouse_dy, -0.75f);
    // Other buttons leave the look alone.
    fight_mouse_keys_event(view, mouse_keys_button(false, SDL_BUTTON_LEFT), window_);
    EXPECT_EQ(view.relative_mouse, 1);

    fight_mouse_keys_event(view, mouse_keys_button(false, SDL_BUTTON_RIGHT), window_);
    EXPECT_EQ(view.relative_mouse, 0);
    EXPECT_FALSE(SDL_GetWindowRelativeMouseMode(window_));
    // With the button up again the motion is not added. The release did not clear the distance
    // gathered so far either.
    fight_mouse_keys_event(view, mouse_keys_motion(10.0f, 10.0f), window_);
    EXPECT_EQ(view.mouse_dx, 4.5f);
    EXPECT_EQ(view.mouse_dy, -0.75f);
}

} // namespace
