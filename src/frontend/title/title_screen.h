#pragma once

#include <cstdint>

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The title (state 21) and the press-start screen (state 40) share this record.
struct TitleScreen : ScreenHead {
    std::int32_t came_from = -1;
    std::int32_t timer = 0;       // updates left: 75 s on the title, 30 s on the press-start screen
    std::int32_t main_cursor = 0; // 0 story, 1 versus, 2 options
    std::int32_t sub_cursor = 3;  // 3 new game, 4 load
    std::int32_t leave_mode = -1; // the state being left to: -1 none yet, 40, 21, or 1 (timed out)
    std::int32_t result = 0;      // the exit index set once the fade-out is black
    float scroll = 0.0f;          // the backdrop's scroll, 0..640
};

// The title's menu items: the main menu's three, then the small menu's two.
inline constexpr std::int32_t kTitleStory = 0;
inline constexpr std::int32_t kTitleVersus = 1;
inline constexpr std::int32_t kTitleOptions = 2;
inline constexpr std::int32_t kTitleNewGame = 3;
inline constexpr std::int32_t kTitleLoad = 4;

void title_enter(FrontEnd& front_end, Ui& ui);
void title_update(FrontEnd& front_end, Ui& ui);
void title_leave(FrontEnd& front_end, Ui& ui);
void title_return_enter(FrontEnd& front_end, Ui& ui);
void title_return_update(FrontEnd& front_end, Ui& ui);
void title_return_leave(FrontEnd& front_end, Ui& ui);

// The scrolling backdrop both screens draw under their menus; moves the scroll on.
void title_backdrop_draw(Ui& ui, float& scroll);
void title_menu_draw(Ui& ui, TitleScreen& title);
void title_submenu_draw(Ui& ui, TitleScreen& title);

// What choosing a new game sets up, in order; the title calls it before its fade-out.
void title_new_game(FrontEnd& front_end);
