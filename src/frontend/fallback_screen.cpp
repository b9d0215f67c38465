/*
 * Shows a three-line notice for a state and waits for a button or click. Enter builds the lines
 * and picks the target; update redraws them on each call and moves a step counter through fade-in,
 * wait for input and fade-out. The exit index is set only once the screen is black. Both keep
 * their data in the front end's per-screen record and do nothing when it holds another type.
 */
#include "frontend/fallback_screen.h"

#include <cstdio>
#include <limits>
#include <string>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/fullwidth_text.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr std::int32_t kNoticeTextureSet = 1680;
constexpr std::int32_t kNoticeX = 64;
constexpr std::int32_t kNoticeY[3] = {180, 204, 228};
constexpr std::int32_t kNoticeFont = 6; // the text drawing's layer
constexpr std::int32_t kNoticeWholeLine = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kNoticeGlyphSize = 18;
constexpr std::uint32_t kNoticeColour = 0xFFF0F0F0u;
constexpr std::uint32_t kNoticeFlags = 0x40;
constexpr std::int32_t kNoticeSound = 5;
constexpr std::int32_t kNoticeFadeBlack = 2;

FallbackScreen* fallback_record(FrontEnd& front_end)
{
    return std::get_if<FallbackScreen>(&front_end.screen);
}

} // namespace

std::array<std::string, 3> unknown_state_lines(const FrontEnd& front_end, std::int32_t state,
                                               std::int32_t& target)
{
    target = state == state_number(StateId::kAdjust) || state == state_number(StateId::kKeyConfig)
                 ? state_number(StateId::kOptions)
                 : state_number(StateId::kTitleReturn);
    // A state outside the table, negative ones included, gets an empty name instead of an index
    // past the array.
    const char* name =
        state >= 0 && state < kFrontEndStateCount ? front_end.states[std::size_t(state)].name.c_str() : "";
    char first[96];
    // A long name is cut to fit the buffer. The cast prints a negative state in two's complement,
    // so -1 reads 0xFFFFFFFF.
    std::snprintf(first, sizeof first, "State 0x%X %s", unsigned(state), name);
    char third[64];
    std::snprintf(third, sizeof third, "Any button goes on to 0x%X.", unsigned(target));
    return {first, "is not ported yet.", third};
}

void unknown_state_enter(FrontEnd& front_end, Ui& ui)
{
    FallbackScreen* screen = fallback_record(front_end);
    if (screen == nullptr)
        return;
    screen->shown_state = front_end.state;
    const std::array<std::string, 3> lines = unknown_state_lines(front_end, front_end.state, screen->target);
    // The lines are converted once here, so the update only has to draw the stored codes.
    for (std::size_t i = 0; i < screen->lines.size(); ++i)
        screen->lines[i] = ui_text_codes(ui, ascii_to_fullwidth(lines[i]));
}

void unknown_state_update(FrontEnd& front_end, Ui& ui)
{
    FallbackScreen* screen = fallback_record(front_end);
    if (screen == nullptr)
        return;
    for (std::size_t i = 0; i < screen->lines.size(); ++i)
        ui_draw_text(ui, screen->lines[i], kNoticeX, kNoticeY[i], kNoticeFont, kNoticeGlyphSize,
                     kNoticeGlyphSize, kNoticeColour, kNoticeWholeLine, kNoticeFlags);
    std::int32_t& step = screen->step;
    // Cut to a whole number: a cadence of 25 gives 12, not 12.5.
    const float half_second = float(std::int32_t(float(ui.cadence) * 0.5f));
    if (step == 0) {
        // The notice draws with the game font alone; its set is only loaded with it.
        if (ui.sheets.texture_sets.count(kNoticeTextureSet) != 0)
            ui_use_texture_set(ui, kNoticeTextureSet, -1);
        ui_fade_second_half(ui, half_second);
        step = 1;
    } else if (step == 1) {
        // Presses made while the fade-in is still running are ignored.
        if (ui.fade_phase != 0)
            return;
        if (ui.pads[0].pressed != 0 || ui.pointer.clicked || ui.pointer.right_clicked) {
            ui_play_sound(ui, 0, kNoticeSound);
            ui_begin_fade(ui, 0, half_second);
            step = 2;
        }
    } else if (step == 2 && ui.fade_phase == kNoticeFadeBlack) {
        // No branch handles step 3, so the exit is set once while the notice goes on being drawn.
        step = 3;
        // The exit is a state number, which works because a state that no exit table names
        // proposes its exit index directly.
        front_end.exit_index = screen->target;
    }
}

void fallback_screen_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}
