#include "ui/widgets/ui_feedback.h"

#include <gtest/gtest.h>

#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

// A pulse restarted on a move starts from its first phase, whatever it was at before.
TEST(UiFeedback, RestartingThePulseStartsItFromTheMenuTick)
{
    Ui ui;
    ui.tick = 500;
    ui.pulse_base = 0;
    Ui fresh;
    fresh.tick = 0;
    ui_restart_pulse(ui);
    EXPECT_EQ(ui.pulse_base, 500);
    EXPECT_EQ(ui_pulse_alpha(ui, kSpritePulseHigh), ui_pulse_alpha(fresh, kSpritePulseHigh));
    ui.tick = 503;
    fresh.tick = 3;
    EXPECT_EQ(ui_pulse_alpha(ui, kSpritePulseHigh), ui_pulse_alpha(fresh, kSpritePulseHigh));
}

} // namespace
