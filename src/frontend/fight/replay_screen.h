#pragma once

#include <cstdint>

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The replay screen's record; its step is 0 waiting, 1 the replay running, 2 fading out,
// 3 done. The shown overlay picture is the front end's replay camera choice, which the shell
// hands to the replay, so the picture and the camera stay one choice.
struct ReplayScreen : ScreenHead {
    std::int32_t countdown = 16; // updates before the replay is asked for
};

inline constexpr std::int32_t kReplayPictures = 6;
inline constexpr std::int32_t kReplayFirstPicture = 5;

// The replay state (5): asks the shell for the last fight's replay, draws its overlay and
// leaves on accept by its one exit.
void replay_screen_enter(FrontEnd& front_end, Ui& ui);
void replay_screen_update(FrontEnd& front_end, Ui& ui);
void replay_screen_leave(FrontEnd& front_end, Ui& ui);
// The overlay: the rows of `replay_sprites` and row cursor of `replay_sprites_2`.
void replay_overlay_draw(Ui& ui, std::int32_t cursor);
