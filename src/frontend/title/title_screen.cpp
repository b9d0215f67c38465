/*
 * Runs two linked screens, a start prompt and the title menu, each as a step machine over the
 * TitleScreen record. The menu has a main list and a small list for a new game or a load; accepted
 * choices that leave the screen fade out first and become the exit index once it is black. Going
 * between prompt and menu uses no fade: leave_mode names the other state so that the music plays
 * on, and came_from lets the screen being entered skip its loading. The enter functions set
 * came_from, so they must run before the updates.
 */
#include "frontend/title/title_screen.h"

#include <array>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dev_switches.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pad_watch.h"
#include "music/music_choice.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kTsStateTitle = state_number(StateId::kTitle);
constexpr std::int32_t kTsStateTitleReturn = state_number(StateId::kTitleReturn);
constexpr std::int32_t kTsStateOptions = state_number(StateId::kOptions);
constexpr std::int32_t kTsStateVsAreaSelect = state_number(StateId::kVsAreaSelect);
constexpr std::int32_t kTsStateBattle = state_number(StateId::kBattle);
constexpr std::int32_t kTsStateSaveLoad = state_number(StateId::kSaveLoad);

constexpr std::int32_t kTsTextureSets[] = {1680, 1673};
constexpr std::int32_t kTsTitleSeconds = 75;
constexpr std::int32_t kTsReturnSeconds = 30;
constexpr std::int32_t kTsMenuPadFlags = 22;
constexpr std::int32_t kTsSaveSlots = 3;

constexpr std::int32_t kTsSoundMove = 3;
constexpr std::int32_t kTsSoundAccept = 5;
constexpr std::int32_t kTsSoundRefuse = 8;
constexpr std::int32_t kTsSoundStart = 14;

constexpr std::int32_t kTsBandTexture = 2645;
constexpr std::int32_t kTsStripeTexture = 2644;
constexpr std::int32_t kTsPromptTexture = 3729;
constexpr std::int32_t kTsPlateTexture = 3133;
constexpr std::uint32_t kTsGrey = 0xFF404040u;
constexpr std::uint32_t kTsWhite = 0xFFFFFFFFu;
constexpr float kTsScrollStep = 0.2f;
constexpr float kTsScrollWrap = 640.0f;

// Title return's leave modes.
constexpr std::int32_t kTsLeaveUndecided = -1;
constexpr std::int32_t kTsLeaveTimedOut = 1;

constexpr std::int32_t kTsExitNewGame = 0;
constexpr std::int32_t kTsExitLoad = 1;
constexpr std::int32_t kTsExitVersus = 2;
constexpr std::int32_t kTsExitOptions = 3;
constexpr std::int32_t kTsExitBack = 4;
constexpr std::int32_t kTsReturnExitAttract = 0;
constexpr std::int32_t kTsReturnExitTitle = 1;

// The two textures of an item and its position; the defaults remain where the layout has too few
// numbers.
struct TitleItemPlace {
    std::int32_t lit = -1;
    std::int32_t plain = -1;
    float x = 0.0f;
    float y = 0.0f;
};

// The layout file's places and textures of item 0..4; read at every use, as the
// screen's layout may be released between updates.
TitleItemPlace title_item_place(Ui& ui, std::int32_t item)
{
    const std::vector<double> sprites = ui_table_numbers(ui, "title", "title_menu_sprites", 10);
    const std::vector<double> at = ui_table_numbers(ui, "title", "title_menu_at", 10);
    TitleItemPlace place;
    // Both tables hold two numbers per item, so item 3 reads indexes 6 and 7. Each table is
    // checked by itself: one that is too short leaves only its own fields at their defaults.
    const std::size_t i = std::size_t(item) * 2;
    if (i + 1 < sprites.size()) {
        place.lit = std::int32_t(sprites[i]);
        place.plain = std::int32_t(sprites[i + 1]);
    }
    if (i + 1 < at.size()) {
        place.x = float(at[i]);
        place.y = float(at[i + 1]);
    }
    return place;
}

// The result is indexed from first, not by item number: called with kTitleNewGame, entry 0 is the
// new game item. The count may be at most 3, and entries past it stay zeroed.
std::array<SpriteRect, 3> title_item_rects(Ui& ui, std::int32_t first, std::int32_t count)
{
    std::array<SpriteRect, 3> rects{};
    for (std::int32_t i = 0; i < count; ++i) {
        const TitleItemPlace place = title_item_place(ui, first + i);
        rects[std::size_t(i)] = ui_sprite_rect(ui, place.plain, false, place.x, place.y);
    }
    return rects;
}

// The colour applies to the plain picture only; the lit one is added at the same place in white
// with a pulse.
void title_draw_item(Ui& ui, std::int32_t item, bool lit, std::int32_t plain_layer, std::int32_t lit_layer,
                     std::uint32_t colour)
{
    const TitleItemPlace place = title_item_place(ui, item);
    ui_draw_sprite_at(ui, place.plain, plain_layer, colour, 0, place.x, place.y, 1.0f);
    if (lit)
        ui_draw_sprite_at(ui, place.lit, lit_layer, kTsWhite, kSpritePulseHigh, place.x, place.y, 1.0f);
}

float title_half_second(const Ui& ui)
{
    // Half the cadence, cut down to a whole number: a cadence of 25 gives 12.
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

TitleScreen* title_screen_of(FrontEnd& front_end)
{
    // Null when the front end holds another screen's record. Nothing here creates one, so callers
    // must check before using it.
    return std::get_if<TitleScreen>(&front_end.screen);
}

void title_prompt_draw(Ui& ui, TitleScreen& title)
{
    ui_draw_sprite_at(ui, kTsPromptTexture, 264, kTsWhite, kSpriteBlink, 225.0f, 335.0f, 1.0f);
    title_backdrop_draw(ui, title.scroll);
}

// Whether any slot holds a game: the load item is then the small menu's first choice.
bool title_any_saved_game(const SaveSlots& saves)
{
    // The slot files are read on each call, and the search ends at the first one that both reads
    // well and is in use.
    for (std::int32_t slot = 0; slot < kTsSaveSlots; ++slot) {
        SaveSnapshot snapshot;
        std::string error;
        if (save_read_file(saves, slot, snapshot, error) == kSaveSlotRead && snapshot.in_use)
            return true;
    }
    return false;
}

void title_main_menu_step(FrontEnd& front_end, Ui& ui, TitleScreen& title)
{
    // The timer counts updates, not seconds: at a cadence of 60 it starts from 75 * 60 = 4500.
    // Moving the cursor does not refill it.
    title.timer -= 1;
    const std::array<SpriteRect, 3> rects = title_item_rects(ui, kTitleStory, 3);
    ui_menu_move(ui, &title.main_cursor, kTitleStory, 3, kTsMenuPadFlags, 0, kTsSoundMove, rects);
    title_menu_draw(ui, title);
    // The cursor is used as the index without subtracting the first item, which relies on
    // kTitleStory being 0.
    const SpriteRect& rect = rects[std::size_t(title.main_cursor)];
    if (ui_accept_pressed(ui, &rect)) {
        switch (title.main_cursor) {
        case kTitleStory:
            // Opening the small list stays on this screen, so there is no fade, and the timer
            // starts again in full.
            title.step = 3;
            title.timer = kTsTitleSeconds * ui.cadence;
            ui_play_sound(ui, 0, kTsSoundAccept);
            break;
        case kTitleVersus:
            // Versus needs a second pad. The break leaves only the switch, so the step stays as it
            // was and the main list goes on at the next update.
            if (ui.pad_count <= 1) {
                ui_play_sound(ui, 0, kTsSoundRefuse);
                break;
            }
            title.result = kTsExitVersus;
            ui_begin_fade(ui, 0, title_half_second(ui));
            title.step = 4;
            ui_play_sound(ui, 0, kTsSoundAccept);
            break;
        default:
            title.result = kTsExitOptions;
            ui_begin_fade(ui, 0, title_half_second(ui));
            title.step = 4;
            ui_play_sound(ui, 0, kTsSoundAccept);
            break;
        }
        // An accept always returns here, so back and the timeout are not looked at in the same
        // update.
        title.leave_mode = kTsLeaveUndecided;
        return;
    }
    const bool back = ui_back_pressed(ui);
    if (back || title.timer < 0) {
        // Running out of time is silent; the sound belongs to a press of back.
        if (back && title.timer >= 0)
            ui_play_sound(ui, 0, kTsSoundRefuse);
        // Without a fade to wait for, the exit index is set at once. Step 5 has no case of its own
        // in title_update, so its default keeps the menu drawn until the state changes.
        title.leave_mode = kTsStateTitleReturn;
        front_end.exit_index = kTsExitBack;
        title.step = 5;
    }
}

void title_small_menu_step(FrontEnd& front_end, Ui& ui, TitleScreen& title)
{
    const std::array<SpriteRect, 3> rects = title_item_rects(ui, kTitleNewGame, 2);
    // The sub cursor counts from kTitleNewGame and the rectangles from 0, hence the subtraction.
    const SpriteRect& rect = rects[std::size_t(title.sub_cursor - kTitleNewGame)];
    const bool accept = ui_accept_pressed(ui, &rect);
    if (accept)
        ui_play_sound(ui, 0, kTsSoundAccept);
    title.timer -= 1;
    // The array has three entries but this list has two, so the span leaves out the zeroed third.
    ui_menu_move(ui, &title.sub_cursor, kTitleNewGame, 2, kTsMenuPadFlags, 0, kTsSoundMove,
                 std::span<const SpriteRect>(rects.data(), 2));
    title_submenu_draw(ui, title);
    if (accept) {
        if (title.sub_cursor == kTitleNewGame) {
            // A new game resets the state here, before the fade-out. A load changes nothing yet
            // and only reports its exit.
            title_new_game(front_end);
            title.result = kTsExitNewGame;
        } else {
            title.result = kTsExitLoad;
        }
        ui_begin_fade(ui, 0, title_half_second(ui));
        title.step = 4;
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kTsSoundRefuse);
        // Back returns to the main list on the same screen, with no fade and a full timer.
        title.timer = kTsTitleSeconds * ui.cadence;
        title.step = 2;
    }
}

} // namespace

// Drawing also moves the stripes on by one scroll step, so a second call in the same update
// advances them twice.
void title_backdrop_draw(Ui& ui, float& scroll)
{
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "title", "title_backdrop_sprites", 0));
    const std::int32_t w = ui_texture_width(ui, kTsBandTexture);
    const std::int32_t h = ui_texture_height(ui, kTsBandTexture);
    for (const float y : {0.0f, 426.0f}) {
        TextureAt band;
        band.texture = kTsBandTexture;
        band.y = y;
        band.blend = 259;
        // The band is stretched to 640 by 54 whatever the size of its texture: a width of 320
        // gives a scale of 2. A size of 0 uses a scale of 1, which avoids dividing by zero.
        ui_draw_texture_at(ui, w > 0 ? 640.0f / float(w) : 1.0f, h > 0 ? 54.0f / float(h) : 1.0f, band);
    }
    const std::int32_t whole = std::int32_t(scroll);
    for (std::int32_t k = 0; k < 20; ++k) {
        // Twenty stripes 24 apart fill the height of 480, and the remainder brings those that pass
        // the bottom back to the top: stripe 19 with a scroll of 30 lands at (456 + 30) % 480 = 6.
        const float y = float((k * 24 + whole) % 480);
        ui_draw_sprite_at(ui, kTsStripeTexture, 4, kTsWhite, kSpriteCentred, 320.0f, y, 1.0f);
    }
    scroll += kTsScrollStep;
    if (scroll > kTsScrollWrap)
        scroll = 0.0f;
}

void title_menu_draw(Ui& ui, TitleScreen& title)
{
    for (std::int32_t item = kTitleStory; item <= kTitleOptions; ++item) {
        // Versus is grey under the same condition that makes title_main_menu_step refuse it, fewer
        // than two pads; the two tests must stay in step.
        const std::uint32_t colour = item == kTitleVersus && ui.pad_count < 2 ? kTsGrey : kTsWhite;
        title_draw_item(ui, item, item == title.main_cursor, 6, 7, colour);
    }
    title_backdrop_draw(ui, title.scroll);
}

void title_submenu_draw(Ui& ui, TitleScreen& title)
{
    ui_draw_icon_plate(ui, 284, 375, 257, kTsPlateTexture, 20);
    for (std::int32_t item = kTitleNewGame; item <= kTitleLoad; ++item)
        title_draw_item(ui, item, item == title.sub_cursor, 257, 257, kTsWhite);
    title_backdrop_draw(ui, title.scroll);
}

void title_new_game(FrontEnd& front_end)
{
    if (front_end.world != nullptr) {
        World& world = *front_end.world;
        // The reset comes first, because the calls after it set up parts of the same world and a
        // later reset could undo them.
        new_game_state(world, front_end.schedule);
        front_end_game_options(front_end) = GameOptions{};
        music_state_begin(front_end.jukebox, world.story.songs, world.profile.music);
        rumble_contexts_reset(world, front_end.schedule, front_end.roster);
        story_begin(world.story, front_end.schedule, 0);
        equip_slot_loadouts(world, front_end.schedule, front_end.roster, 0);
    } else {
        // Without a world there is no game state to reset, but the options still go back to their
        // defaults.
        front_end_game_options(front_end) = GameOptions{};
    }
    front_end_copy_player_name(front_end);
    // Comes last, so that the overrides act on the new game instead of being wiped by its setup.
    apply_dev_overrides(front_end);
}

void title_enter(FrontEnd& front_end, Ui& ui)
{
    TitleScreen* title = title_screen_of(front_end);
    if (title == nullptr)
        return;
    title->came_from = front_end.previous_state;
    title->leave_mode = kTsLeaveUndecided;
    // The cursor returns to the item that led away: options after the options screen, versus after
    // the area choice or a battle, and story in all other cases.
    if (title->came_from == kTsStateOptions)
        title->main_cursor = kTitleOptions;
    else if (title->came_from == kTsStateVsAreaSelect || title->came_from == kTsStateBattle)
        title->main_cursor = kTitleVersus;
    else
        title->main_cursor = kTitleStory;
    title->sub_cursor = title_any_saved_game(front_end.saves) ? kTitleLoad : kTitleNewGame;
    // No fade covers the change from the prompt, so the menu is drawn already on entering.
    if (title->came_from == kTsStateTitleReturn)
        title_menu_draw(ui, *title);
}

void title_update(FrontEnd& front_end, Ui& ui)
{
    TitleScreen* title = title_screen_of(front_end);
    if (title == nullptr)
        return;
    // Coming back from the load screen opens the small list again, step 3, instead of the main
    // one.
    const bool from_load = title->came_from == kTsStateSaveLoad;
    switch (title->step) {
    case 0:
        title->scroll = 0.0f;
        title->timer = kTsTitleSeconds * ui.cadence;
        // The prompt uses the same texture sets and leaves the music playing, so the loading, the
        // music start and the fade-in are all skipped.
        if (title->came_from == kTsStateTitleReturn) {
            title_menu_draw(ui, *title);
            title->step = 2;
            break;
        }
        for (const std::int32_t set : kTsTextureSets)
            ui_use_texture_set(ui, set, -1);
        front_end_play_state_music(front_end, ui, kTsStateTitle);
        ui_fade_second_half(ui, title_half_second(ui));
        title->step = 1;
        break;
    case 1:
        if (from_load)
            title_submenu_draw(ui, *title);
        else
            title_menu_draw(ui, *title);
        if (ui.fade_phase == 0)
            title->step = from_load ? 3 : 2;
        break;
    case 2:
        title_main_menu_step(front_end, ui, *title);
        break;
    case 3:
        title_small_menu_step(front_end, ui, *title);
        break;
    case 4:
        // The result tells which list the choice was made in, so the fade-out goes on showing that
        // list.
        if (title->result == kTsExitNewGame || title->result == kTsExitLoad)
            title_submenu_draw(ui, *title);
        else
            title_menu_draw(ui, *title);
        // The exit waits for the fade to reach phase 2, where the screen is black, so the change
        // of state is not seen.
        if (ui.fade_phase == 2)
            front_end.exit_index = title->result;
        break;
    default:
        title_menu_draw(ui, *title);
        break;
    }
}

void title_leave(FrontEnd& front_end, Ui& ui)
{
    ui.clear_colour = 0xFF000000u;
    TitleScreen* title = title_screen_of(front_end);
    // On the way to the prompt the menu is drawn once more and the music is left on; any other
    // exit stops it.
    if (title != nullptr && title->leave_mode == kTsStateTitleReturn) {
        title_menu_draw(ui, *title);
        return;
    }
    ui_stop_music(ui);
}

void title_return_enter(FrontEnd& front_end, Ui& ui)
{
    TitleScreen* title = title_screen_of(front_end);
    if (title == nullptr)
        return;
    title->came_from = front_end.previous_state;
    title->leave_mode = kTsLeaveUndecided;
    // Set on entering rather than in step 0, so both ways into the prompt get the full wait: 30 *
    // 60 = 1800 updates at a cadence of 60.
    title->timer = kTsReturnSeconds * ui.cadence;
    if (title->came_from == kTsStateTitle)
        title_prompt_draw(ui, *title);
}

void title_return_update(FrontEnd& front_end, Ui& ui)
{
    TitleScreen* title = title_screen_of(front_end);
    if (title == nullptr)
        return;
    // Drawn ahead of the switch, so the prompt appears in every step and no case has to draw it.
    title_prompt_draw(ui, *title);
    switch (title->step) {
    case 0:
        title->scroll = 0.0f;
        // Arriving from the menu goes straight to waiting for a press, as textures and music are
        // already in place.
        if (title->came_from == kTsStateTitle) {
            title->step = 2;
            break;
        }
        for (const std::int32_t set : kTsTextureSets)
            ui_use_texture_set(ui, set, -1);
        front_end_play_state_music(front_end, ui, kTsStateTitleReturn);
        ui_fade_second_half(ui, title_half_second(ui));
        title->step = 1;
        break;
    case 1:
        if (ui.fade_phase == 0)
            title->step = 2;
        break;
    case 2:
        if (pad_pressed_ok(ui.pads[0]) || ui.pointer.clicked) {
            pad_missing_find_seat(front_end);
            title->leave_mode = kTsStateTitle;
            ui_play_sound(ui, 0, kTsSoundStart);
            front_end.exit_index = kTsReturnExitTitle;
            // Step 4 falls to the default below, so neither a second press nor the timer can
            // change the exit that was just set.
            title->step = 4;
            break;
        }
        title->timer -= 1;
        // Only the timeout fades out; its exit index follows in step 3, once the screen is black.
        if (title->timer <= 0) {
            title->leave_mode = kTsLeaveTimedOut;
            ui_begin_fade(ui, 0, title_half_second(ui));
            title->step = 3;
        }
        break;
    case 3:
        if (ui.fade_phase == 2)
            front_end.exit_index = kTsReturnExitAttract;
        break;
    default:
        break;
    }
}

void title_return_leave(FrontEnd& front_end, Ui& ui)
{
    ui.clear_colour = 0xFF000000u;
    TitleScreen* title = title_screen_of(front_end);
    // The counterpart of title_leave: going on to the menu keeps the music and draws the prompt
    // once more, while a timeout stops the music.
    if (title != nullptr && title->leave_mode == kTsStateTitle) {
        title_prompt_draw(ui, *title);
        return;
    }
    ui_stop_music(ui);
}
