/*
 * Runs the boot logos as a small state machine: each update draws the logo that belongs to the
 * current step, then the switch counts the timer down and moves the step on. Step and timer live
 * in the LogoScreen held by front_end.screen, so enter and update do nothing while another
 * screen's record is there. front_end.logos_seen is kept outside that record and decides at the
 * end of logo A whether logo B follows. The screen ends by writing front_end.exit_index.
 */
#include "frontend/boot/logo_screen.h"

#include <variant>

#include "frontend/front_end.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr std::int32_t kLogoA = 1522;
constexpr std::int32_t kLogoB = 1523;
constexpr std::int32_t kLogoTextureSet = 1653;
constexpr float kLogoX = 320.0f;
constexpr float kLogoY = 240.0f;
constexpr std::int32_t kLogoLayer = 257;
constexpr std::int32_t kLogoFadeOver = 0;
constexpr std::int32_t kLogoBExit = 0;
constexpr std::int32_t kLogoAOnlyExit = 1;

void draw_logo(Ui& ui, std::int32_t texture)
{
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = kLogoX;
    sprite.y = kLogoY;
    sprite.flags |= kSpriteCentred;
    sprite.blend = kLogoLayer;
    ui_draw_sprite(ui, sprite);
}

float logo_half_second(const Ui& ui)
{
    // Cut down to whole updates, so that a fade and the timer set beside it have the same length:
    // a cadence of 60 gives 30, one of 25 gives 12.
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

void logo_fade_out(Ui& ui, LogoScreen& logo, bool at_once)
{
    // Steps 4 and 7 wait until the timer reaches -1, so a timer of 30 takes 31 updates and a timer
    // of 0 still takes one.
    logo.timer = at_once ? 0 : std::int32_t(logo_half_second(ui));
    ui_begin_fade(ui, 0, at_once ? 0.0f : logo_half_second(ui));
}

} // namespace

void logo_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    if (LogoScreen* logo = std::get_if<LogoScreen>(&front_end.screen))
        logo->step = 0;
}

void logo_update(FrontEnd& front_end, Ui& ui)
{
    LogoScreen* logo = std::get_if<LogoScreen>(&front_end.screen);
    if (logo == nullptr)
        return;
    std::int32_t& step = logo->step;
    std::int32_t& timer = logo->timer;
    const std::int32_t two_seconds = 2 * ui.cadence;
    // The step is read before the switch changes it, so logo A is first drawn one update after
    // step 1 has asked for its texture set.
    if (step >= 2)
        draw_logo(ui, step <= 4 ? kLogoA : kLogoB);
    if (step >= 5 && step <= 7)
        front_end.logos_seen = true;
    switch (step) {
    case 0:
        step = 1;
        break;
    case 1:
        ui_use_texture_set(ui, kLogoTextureSet, -1);
        timer = std::int32_t(logo_half_second(ui));
        ui_fade_second_half(ui, logo_half_second(ui));
        step = 2;
        break;
    case 2:
        // The timer runs on below zero until the fade-in is over.
        timer -= 1;
        if (timer <= 0 && ui.fade_phase == kLogoFadeOver) {
            timer = two_seconds;
            step = 3;
        }
        break;
    case 3:
        if (ui_accept_pressed(ui, nullptr)) {
            logo_fade_out(ui, *logo, true);
            step = 4;
        } else if (--timer <= 0) {
            logo_fade_out(ui, *logo, false);
            step = 4;
        }
        break;
    case 4:
        if (timer > -1)
            timer -= 1;
        if (timer > -1)
            break;
        // logos_seen is set from step 5 on, so a first pass gets through to logo B. On the short
        // way out the step stays 4, and further updates just write the same exit again.
        if (front_end.logos_seen) {
            front_end.exit_index = kLogoAOnlyExit;
            break;
        }
        timer = std::int32_t(logo_half_second(ui));
        ui_fade_second_half(ui, logo_half_second(ui));
        step = 5;
        break;
    case 5:
        if (--timer <= 0) {
            timer = two_seconds;
            step = 6;
        }
        break;
    case 6:
        // Only the second of logo B's two seconds can be cut short.
        if (timer < ui.cadence && ui_accept_pressed(ui, nullptr)) {
            logo_fade_out(ui, *logo, true);
            step = 7;
        } else if (--timer <= 0) {
            logo_fade_out(ui, *logo, false);
            step = 7;
        }
        break;
    case 7:
        if (timer > -1)
            timer -= 1;
        if (timer <= -1) {
            front_end.exit_index = kLogoBExit;
            step = 8;
        }
        break;
    default:
        break;
    }
}

void logo_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}
