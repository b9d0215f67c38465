#include "frontend/options/screen_adjust.h"

#include <array>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"

namespace {

constexpr const char* kAdFile = "adjust";
constexpr const char* kAdSprites = "adjust_sprites";
constexpr std::int32_t kAdState = state_number(StateId::kAdjust);
constexpr std::int32_t kAdMoveCue = 3;
constexpr std::int32_t kAdSideCue = 4;
constexpr std::int32_t kAdAcceptCue = 5;
constexpr int kAdVertical = kCursorRepeat | kCursorLeftStick;
constexpr int kAdHorizontal = kAdVertical | kCursorHorizontal;
constexpr int kAdChoiceFlags = kAdHorizontal | kCursorWrapOnPress;

// The sprites that stay where they are on the display: places 2 to 4 of the row, each
// drawn again at its own point less the shift.
struct AdFixedSprite {
    std::int32_t place;
    float x;
    float y;
};
constexpr std::array<AdFixedSprite, 3> kAdFixed = {
    {{2, 67.0f, 384.0f}, {3, 274.0f, 404.0f}, {4, 226.0f, 54.0f}}};

AdjustScreen* ad_screen(FrontEnd& front_end)
{
    return std::get_if<AdjustScreen>(&front_end.screen);
}

float ad_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

void ad_set_shift(FrontEnd& front_end, std::int32_t x, std::int32_t y)
{
    GameOptions& options = front_end_game_options(front_end);
    options.screen_adjust_x = x;
    options.screen_adjust_y = y;
}

void ad_adjusting(FrontEnd& front_end, Ui& ui, AdjustScreen& screen)
{
    ui_menu_move(ui, &screen.x, kAdjustMinX, kAdjustMaxX - kAdjustMinX + 1, kAdHorizontal, 0, kAdSideCue);
    ui_menu_move(ui, &screen.y, kAdjustMinY, kAdjustMaxY - kAdjustMinY + 1, kAdVertical, 0, kAdMoveCue);
    if (((ui.pads[0].pressed | ui.pads[0].repeat) & kPadX) != 0) {
        screen.x = 0;
        screen.y = 0;
    }
    adjust_draw_screen(front_end, ui);
    if (ui_accept_pressed(ui, nullptr)) {
        ui_play_sound(ui, 0, kAdAcceptCue);
        screen.choice = 1;
        ui_hide_text_block(screen.question);
        screen.step = 3;
        return;
    }
    ad_set_shift(front_end, screen.x, screen.y);
}

void ad_question(FrontEnd& front_end, Ui& ui, AdjustScreen& screen)
{
    std::array<SpriteRect, 2> rects{};
    if (screen.question.done)
        ui_text_block_choice_rects(ui, screen.question, rects);
    ui_menu_move(ui, &screen.choice, 0, 2, kAdChoiceFlags, 0, kAdMoveCue,
                 screen.question.done ? std::span<const SpriteRect>(rects) : std::span<const SpriteRect>());
    adjust_draw_screen(front_end, ui);
    ui_draw_text_block_choice(ui, screen.question, screen.choice == 1);
    if (ui_accept_pressed(ui, &rects[std::size_t(screen.choice & 1)])) {
        ui_play_sound(ui, 0, kAdAcceptCue);
        if (screen.choice == 1)
            ad_set_shift(front_end, screen.entry_x, screen.entry_y);
        ui_begin_fade(ui, 0, ad_half_second(ui));
        screen.step = 4;
        return;
    }
    if (ui_back_pressed(ui) && screen.choice != 1) {
        screen.choice = 1;
        ui_play_sound(ui, 0, kAdMoveCue);
    }
}

} // namespace

void adjust_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    if (AdjustScreen* screen = ad_screen(front_end))
        screen->came_from = front_end.previous_state;
}

void adjust_draw_screen(FrontEnd& front_end, Ui& ui)
{
    AdjustScreen* screen = ad_screen(front_end);
    const LayoutTable* table = ui_find_table(ui, kAdFile, kAdSprites);
    if (screen == nullptr || table == nullptr)
        return;
    // The row's list ends at its first sprite without a texture, or with the table.
    const std::vector<LayoutSprite>& rows = table->sprites;
    std::size_t count = 0;
    while (count < rows.size() && rows[count].sprite >= 0)
        ++count;
    for (std::size_t i = 0; i < count; ++i)
        ui_draw_layout_sprite(ui, rows[i]);
    for (const AdFixedSprite& fixed : kAdFixed) {
        if (std::size_t(fixed.place) >= count)
            return;
        LayoutSprite moved = rows[std::size_t(fixed.place)];
        moved.x = fixed.x - float(screen->x);
        moved.y = fixed.y - float(screen->y);
        ui_draw_layout_sprite(ui, moved);
    }
}

void adjust_update(FrontEnd& front_end, Ui& ui)
{
    AdjustScreen* screen = ad_screen(front_end);
    if (screen == nullptr)
        return;
    switch (screen->step) {
    case 0: {
        ui_use_texture_set(ui, 1638, -1);
        const GameOptions& options = front_end_game_options(front_end);
        screen->x = screen->entry_x = options.screen_adjust_x;
        screen->y = screen->entry_y = options.screen_adjust_y;
        ui_text_block(screen->question, ui, kAdFile, "adjust_boxes", 0);
        front_end_play_state_music(front_end, ui, kAdState);
        ui_fade_second_half(ui, ad_half_second(ui));
        screen->step = 1;
        break;
    }
    case 1:
        adjust_draw_screen(front_end, ui);
        if (ui.fade_phase == 0)
            screen->step = 2;
        break;
    case 2:
        ad_adjusting(front_end, ui, *screen);
        break;
    case 3:
        ad_question(front_end, ui, *screen);
        break;
    case 4:
        adjust_draw_screen(front_end, ui);
        ui_draw_text_block_choice(ui, screen->question, screen->choice == 1);
        if (ui.fade_phase == 2) {
            front_end.exit_index = 0;
            screen->step = 5;
        }
        break;
    default:
        adjust_draw_screen(front_end, ui);
        break;
    }
}

void adjust_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
}
