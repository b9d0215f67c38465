#include "frontend/fallback_screen.h"

#include "frontend/front_end.h"
#include "ui/ui.h"
#include "ui/ui_fade.h"

void fallback_screen_enter(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void fallback_screen_update(FrontEnd& front_end, Ui& ui)
{
    // Its notice and the way on come with the screen's texts; it fades in like every
    // screen, so a state without a screen of its own does not stay black.
    std::int32_t& step = screen_head(front_end.screen).step;
    constexpr std::int32_t kFadingOut = 1; // the fade-in waits for the screen to be black
    if (step == 0 && ui.fade_phase != kFadingOut) {
        ui_fade_second_half(ui, float(ui.cadence / 2));
        step = 1;
    }
}

void fallback_screen_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}
