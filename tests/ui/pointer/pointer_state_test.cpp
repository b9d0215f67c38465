/*
 * Feeds hand-made SDL events to the pointer code and checks the state that results. Position and
 * presence change as soon as an event is handled, while clicks, moves and wheel steps are read
 * after pointer_end_update has closed the update. The fixture supplies a window of known size for
 * the coordinate mapping, and the hit tests at the end need no window.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "ui/pointer/pointer_state.h"

namespace {

// A 1280 x 720 window for the letterbox; the picture is 960 x 720 from x = 160.
class PointerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // A machine without a display skips these tests instead of failing them. A skip in SetUp
        // keeps the test body from running, but TearDown still runs, hence its null check.
        if (!SDL_InitSubSystem(SDL_INIT_VIDEO))
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window_ = SDL_CreateWindow("pointer test", 1280, 720, SDL_WINDOW_HIDDEN);
        if (window_ == nullptr)
            GTEST_SKIP() << "no window: " << SDL_GetError();
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // The expected points hold for this size only, and a window system may hand out another
        // one.
        if (w != 1280 || h != 720)
            GTEST_SKIP() << "the window came out " << w << " x " << h;
    }
    void TearDown() override
    {
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void motion(float x, float y)
    {
        SDL_Event e{};
        e.type = SDL_EVENT_MOUSE_MOTION;
        e.motion.x = x;
        e.motion.y = y;
        pointer_handle_event(pointer_, e, window_);
    }
    // The default point is the middle of the window, which maps to 320, 240 in the picture.
    void button(bool down, std::uint8_t which, float x = 640.0f, float y = 360.0f)
    {
        SDL_Event e{};
        e.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        pointer_handle_event(pointer_, e, window_);
    }
    void plain(SDL_EventType type)
    {
        SDL_Event e{};
        e.type = type;
        pointer_handle_event(pointer_, e, window_);
    }

    SDL_Window* window_ = nullptr;
    // The fixture is built anew for each test, so each one starts with a pointer that has seen no
    // event.
    PointerState pointer_;
};

TEST_F(PointerWindow, WindowPointsMapThroughTheLetterbox)
{
    // The picture is 640 x 480 units scaled by 1.5, so x maps as (x - 160) / 1.5: 160 gives 0,
    // 1120 gives 640, and 0 falls at about -107. Points in the side bars aren't clamped.
    motion(160.0f, 0.0f);
    EXPECT_FLOAT_EQ(pointer_.x, 0.0f);
    EXPECT_FLOAT_EQ(pointer_.y, 0.0f);
    motion(1120.0f, 720.0f);
    EXPECT_FLOAT_EQ(pointer_.x, 640.0f);
    EXPECT_FLOAT_EQ(pointer_.y, 480.0f);
    motion(0.0f, 360.0f);
    EXPECT_LT(pointer_.x, 0.0f) << "outside the picture";
}

TEST_F(PointerWindow, ClicksCountOnlyWhilePresent)
{
    // No motion has come yet, so the pointer isn't present. The left press is dropped, but its
    // point is still stored.
    button(true, SDL_BUTTON_LEFT);
    button(true, SDL_BUTTON_RIGHT);
    pointer_end_update(pointer_);
    EXPECT_FALSE(pointer_.clicked);
    EXPECT_FALSE(pointer_.held);
    EXPECT_TRUE(pointer_.right_clicked) << "a right click counts either way";
    EXPECT_FLOAT_EQ(pointer_.x, 320.0f) << "the button's point is stored";

    motion(640.0f, 360.0f);
    // Press and release fall in one update. Both must be reported although the button is no longer
    // held at the end, or a quick click would be lost.
    button(true, SDL_BUTTON_LEFT);
    button(false, SDL_BUTTON_LEFT, 1120.0f, 720.0f);
    pointer_end_update(pointer_);
    EXPECT_TRUE(pointer_.clicked);
    EXPECT_TRUE(pointer_.released);
    EXPECT_FALSE(pointer_.held);
    EXPECT_FALSE(pointer_.right_clicked);
    EXPECT_FLOAT_EQ(pointer_.x, 640.0f);
    pointer_end_update(pointer_);
    EXPECT_FALSE(pointer_.clicked) << "the flags last one update";
}

TEST_F(PointerWindow, WheelStepsAddUp)
{
    // Each event counts as one step in the direction of its sign, whatever its size: 1 + 1 - 1 + 0
    // is 1, where the sum of the amounts would be 2.5. The update moves the steps to wheel and
    // empties pending_wheel.
    for (const float amount : {1.0f, 2.5f, -1.0f, 0.0f}) {
        SDL_Event e{};
        e.type = SDL_EVENT_MOUSE_WHEEL;
        e.wheel.y = amount;
        pointer_handle_event(pointer_, e, window_);
    }
    pointer_end_update(pointer_);
    EXPECT_EQ(pointer_.wheel, 1);
    EXPECT_EQ(pointer_.pending_wheel, 0);
}

TEST_F(PointerWindow, MovesAndPresence)
{
    motion(640.0f, 360.0f);
    pointer_end_update(pointer_);
    EXPECT_TRUE(pointer_.moved);
    EXPECT_TRUE(pointer_.present);
    motion(640.0f, 360.0f);
    pointer_end_update(pointer_);
    EXPECT_FALSE(pointer_.moved) << "motion to the same point";

    // Set by hand to stand for a hovered item, so that the reset to -1 by the key press can be
    // seen.
    pointer_.last_index = 3;
    plain(SDL_EVENT_KEY_DOWN);
    EXPECT_FALSE(pointer_.present);
    EXPECT_EQ(pointer_.last_index, -1);
    motion(640.0f, 360.0f);
    pointer_end_update(pointer_);
    // The point is the same as before the key press; the return of the pointer alone makes this a
    // move.
    EXPECT_TRUE(pointer_.moved) << "the first motion after a key press";

    // A stick pushed past half way hides the pointer but keeps the item it was over.
    pointer_.last_index = 3;
    // 16384 either way is still within the limit and 16385 is the first value past it, so only the
    // last event hides the pointer.
    for (const std::int16_t value : {std::int16_t(16384), std::int16_t(-16384), std::int16_t(16385)}) {
        SDL_Event e{};
        e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
        e.gaxis.value = value;
        pointer_handle_event(pointer_, e, window_);
        EXPECT_EQ(pointer_.present, value != 16385) << value;
        EXPECT_EQ(pointer_.last_index, 3) << value;
    }
    motion(640.0f, 360.0f);
    plain(SDL_EVENT_GAMEPAD_BUTTON_DOWN);
    EXPECT_FALSE(pointer_.present);
    EXPECT_EQ(pointer_.last_index, -1);
}

// The left edge belongs to the rectangle and the right edge doesn't, so a point on a shared border
// hits just one of two neighbours.
TEST(PointerHits, HalfOpenRectangles)
{
    PointerState pointer;
    pointer.present = true;
    pointer.y = 15.0f;
    const SpriteRect rect{10.0f, 10.0f, 20.0f, 20.0f, -1};
    struct Case {
        float x;
        bool in;
    };
    for (const Case c : {Case{10.0f, true}, Case{19.9f, true}, Case{20.0f, false}, Case{9.9f, false}}) {
        pointer.x = c.x;
        EXPECT_EQ(ui_pointer_in(pointer, rect), c.in) << c.x;
    }
    pointer.x = 10.0f;
    pointer.present = false;
    EXPECT_FALSE(ui_pointer_in(pointer, rect));
    pointer.present = true;
    // The last two entries are equal, and the lower index wins. The calls below cover a count that
    // stops before the hit, a count of 0, a null list and an absent pointer, which all give -1.
    const SpriteRect rects[] = {{0, 0, 5, 5, -1}, rect, rect};
    EXPECT_EQ(ui_pointer_item(pointer, rects, 3), 1);
    EXPECT_EQ(ui_pointer_item(pointer, rects, 1), -1);
    EXPECT_EQ(ui_pointer_item(pointer, rects, 0), -1);
    EXPECT_EQ(ui_pointer_item(pointer, nullptr, 3), -1);
    pointer.present = false;
    EXPECT_EQ(ui_pointer_item(pointer, rects, 3), -1);
}

} // namespace
