#include <SDL3/SDL_init.h>
#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_video.h>

#include <gtest/gtest.h>

#include "frontend/front_end.h"
#include "frontend/shops/name_entry_screen.h"

namespace {

// The text input switch needs a window on a display: Xvfb in the test runs.
class TextInputWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!SDL_InitSubSystem(SDL_INIT_VIDEO))
            GTEST_SKIP() << "no display: " << SDL_GetError();
        window_ = SDL_CreateWindow("text input test", 320, 240, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        // Video stays up for the process: quitting it unloads the X libraries, whose
        // allocations then read as leaks.
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
    }
    SDL_Window* window_ = nullptr;
};

TEST_F(TextInputWindow, FollowsTheNameEntry)
{
    FrontEnd front_end;
    set_text_input(front_end, true); // no window yet: nothing to switch
    front_end.window = window_;
    SDL_StopTextInput(window_);
    set_text_input(front_end, true);
    EXPECT_TRUE(SDL_TextInputActive(window_));
    set_text_input(front_end, true);
    EXPECT_TRUE(SDL_TextInputActive(window_));
    set_text_input(front_end, false);
    EXPECT_FALSE(SDL_TextInputActive(window_));
    set_text_input(front_end, false);
    EXPECT_FALSE(SDL_TextInputActive(window_));
}

} // namespace
