/*
 * Draws and runs the help menu on top of the menu logic, in five numbered steps: set-up, fade-in,
 * menu, fade-out and done. The cursor, scroll and folder live in the front end and outlast the
 * screen, while the items, measured counts and portrait script belong to the screen's own record.
 * After its step, each update also keeps the music, timeline, portrait and song caption going. The
 * state chosen is held back until the fade is black, and leaving uses it to decide whether the
 * caller is still remembered.
 */
#include "frontend/town/help_menu_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "pc/pads/pad_state.h"
#include "story/talk_run.h"
#include "story/textures_in_use.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kPtLayout = "pepper_talk";
constexpr std::int32_t kPtTextureSets[] = {1680, 1601, 1642};
constexpr std::int32_t kPtCursorTexture = 1082;
constexpr float kPtRowX = 71.0f;
constexpr float kPtRowY = 142.0f;
constexpr float kPtRowStep = 30.0f;
constexpr int kPtListFlags = 0x16;
constexpr std::int32_t kPtCueRow = 3;
constexpr std::int32_t kPtCueAccept = 5;
constexpr std::int32_t kPtHelper = 12; // the help character's actor
constexpr std::int32_t kPtPortraitSlots = 534;
constexpr std::size_t kPtSecondRows = 6;
constexpr float kPtPictureScale = 1.1f;
constexpr std::int32_t kPtTalkFirst = 105;
constexpr std::int32_t kPtTalkLast = 128;
constexpr std::int32_t kPtTalkLate = 157;

HelpMenuScreen* pt_screen(FrontEnd& front_end)
{
    return std::get_if<HelpMenuScreen>(&front_end.screen);
}

std::size_t pt_level(const FrontEnd& front_end)
{
    return std::size_t(std::clamp(front_end.help_menu.level, 0, kHelpLevels - 1));
}

// Refreshes the counts the drawing and cursor code rely on, so it must run again after the items
// load or the folder changes.
void pt_measure(FrontEnd& front_end, HelpMenuScreen& s)
{
    s.count = std::int32_t(help_menu_children(s.items, front_end.help_menu.parent).size());
    s.shown = std::min(s.count, kHelpRows);
    // An empty folder would divide by zero, so it gets 0. Otherwise first is the ordinal of the
    // highlighted item, wrapped into range: cursor 3 and scroll 6 of 8 give 1.
    const std::size_t level = pt_level(front_end);
    s.first =
        s.count == 0
            ? 0
            : ((front_end.help_menu.cursor[level] + front_end.help_menu.scroll[level]) % s.count + s.count) %
                  s.count;
}

// True inside a folder, judged by the parent of the selected item; an empty list counts as the top
// level.
bool pt_sub(FrontEnd& front_end, const HelpMenuScreen& s)
{
    const std::int32_t m = help_menu_selected(front_end.help_menu, s.items);
    return m >= 0 && s.items[std::size_t(m)].parent != kHelpTopLevel;
}

void pt_draw(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s, bool sub)
{
    pepper_talk_draw_items(front_end, ui, s);
    pepper_talk_draw_frame(front_end, ui, s, sub);
}

// The scroll buttons, when the folder has more items than rows and the table has them.
bool pt_scroll_buttons(Ui& ui, const HelpMenuScreen& s, SpriteRect& up, SpriteRect& down)
{
    // Rows 3 and 5 are the up and down buttons, hence the need for six rows. On false, the two
    // rectangles are left as they were.
    const std::span<const LayoutSprite> rows = ui_table_rows(ui, kPtLayout, "pepper_talk_sprites_2", 0);
    if (s.count <= s.shown || rows.size() < kPtSecondRows)
        return false;
    up = ui_sprite_rect(ui, rows[3].sprite, false, rows[3].x, rows[3].y);
    down = ui_sprite_rect(ui, rows[5].sprite, false, rows[5].x, rows[5].y);
    return true;
}

void pt_begin_leave(Ui& ui, HelpMenuScreen& s, std::int32_t exit_state)
{
    // Only remembered here; the fade-out step copies it to the exit index once the screen is
    // black.
    s.exit_state = exit_state;
    ui_begin_fade(ui, 0, float(ui_cadence_span(ui.cadence, 0.5)));
    s.step = 3;
}

// One update of the menu: measure, move the cursor, draw, then read accept and back. Since drawing
// comes before the choice, a folder opened or closed here shows from the next update, after it has
// been measured.
void pt_menu(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s)
{
    HelpMenuState& menu = front_end.help_menu;
    const std::size_t level = pt_level(front_end);
    pt_measure(front_end, s);
    std::array<SpriteRect, kHelpRows> rows{};
    // One rectangle for each row the cursor can stand on, at y 142, 172, 202, 232 and 262.
    for (std::int32_t k = 0; k < kHelpRows; ++k)
        rows[std::size_t(k)] =
            ui_sprite_rect(ui, kPtCursorTexture, false, kPtRowX, kPtRowY + kPtRowStep * float(k));
    SpriteRect up{};
    SpriteRect down{};
    const bool buttons = pt_scroll_buttons(ui, s, up, down);
    PadState pad;
    menu_input_snapshot(pad, ui);
    int moved = 0;
    pad_cursor_wrap(pad, &menu.cursor[level], &menu.scroll[level], 0, s.count, s.shown, kPtListFlags, &moved);
    // The pointer is tried only if the pad didn't move. It is given just the rows in use, so an
    // empty row can't be picked in a short folder, and null buttons when there is nothing to
    // scroll.
    if (moved == 0)
        moved = ui_pointer_choice(ui, menu.cursor[level], menu.scroll[level], s.shown, s.count, kPtListFlags,
                                  std::span<const SpriteRect>(rows.data(), std::size_t(s.shown)),
                                  buttons ? &up : nullptr, buttons ? &down : nullptr);
    if (moved != 0) {
        ui_play_sound(ui, 0, kPtCueRow);
        ui_restart_pulse(ui);
    }
    pt_draw(front_end, ui, s, pt_sub(front_end, s));
    // Keeps the index inside the five rectangles: a cursor below 0 or above 4 falls back to row 0.
    const std::int32_t row = menu.cursor[level] > kHelpRows - 1 ? 0 : std::max(0, menu.cursor[level]);
    if (ui_accept_pressed(ui, &rows[std::size_t(row)])) {
        ui_play_sound(ui, 0, kPtCueAccept);
        const bool beaten = front_end.world != nullptr && front_end.world->story.beaten != 0;
        const std::int32_t exit_state = help_menu_choose(menu, s.items, beaten, front_end.practice_kind);
        // A folder that opened gives -1, and the menu stays in this step.
        if (exit_state >= 0)
            pt_begin_leave(ui, s, exit_state);
        // Back isn't read in the update that accepted, so one update can't both open a folder and
        // close it.
        return;
    }
    if (ui_back_pressed(ui)) {
        const std::int32_t cue = help_menu_back(menu, s.items);
        if (cue != 0)
            ui_play_sound(ui, 0, cue);
    }
}

void pt_start(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s)
{
    for (const std::int32_t set : kPtTextureSets)
        ui_use_texture_set(ui, set, -1);
    // Must come before the measuring and the cursor call below, which need the number of items.
    help_menu_items_load(ui, s.items);
    ui_timeline_start(ui, s.list, "level_meter_b");
    // Must run during set-up, as the end of this same update already runs the portrait script.
    pepper_talk_script_build(front_end, ui, s);
    pt_measure(front_end, s);
    const std::size_t level = pt_level(front_end);
    int moved = 0;
    // Passes the kept cursor and scroll through the wrap against the freshly loaded count. It gets
    // a default pad in place of the player's, so a button held on arrival doesn't move the cursor,
    // and moved is ignored, so no cue sounds.
    pad_cursor_wrap(PadState{}, &front_end.help_menu.cursor[level], &front_end.help_menu.scroll[level], 0,
                    s.count, s.shown, kPtListFlags, &moved);
    ui_show_menu_song(ui, s.song, kMenuSongPanelY);
    s.banner_start = -1;
    ui_fade_second_half(ui, float(ui_cadence_span(ui.cadence, 0.5)));
    s.step = 1;
}

} // namespace

void pepper_talk_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    // Has to come first: the caller state below is taken from the return state this may change.
    // Coming back from a talk leaves it alone, so the first caller is still the one remembered.
    help_menu_enter_from(front_end.help_menu, front_end.previous_state);
    // The exit lookup sends the menu's talks back here while it knows the caller.
    front_end.help_caller_state = front_end.help_menu.return_state;
}

void pepper_talk_update(FrontEnd& front_end, Ui& ui)
{
    HelpMenuScreen* screen = pt_screen(front_end);
    if (screen == nullptr)
        return;
    HelpMenuScreen& s = *screen;
    switch (s.step) {
    case 0:
        pt_start(front_end, ui, s);
        break;
    case 1:
        // The folder's icon plate is held back until the menu itself runs, even when the player
        // returns into a folder.
        pt_draw(front_end, ui, s, false);
        // Input starts only when the fade has ended, and the garage banner's slide is timed from
        // the same moment.
        if (ui.fade_phase == 0) {
            s.step = 2;
            s.banner_start = std::int32_t(ui.tick);
        }
        break;
    case 2:
        pt_menu(front_end, ui, s);
        break;
    case 3:
        pt_draw(front_end, ui, s, pt_sub(front_end, s));
        // Phase 2 is the black end of the fade; setting the exit index earlier would leave while
        // the menu is still visible.
        if (ui.fade_phase == 2) {
            s.step = 4;
            front_end.exit_index = s.exit_state;
        }
        break;
    default:
        pt_draw(front_end, ui, s, false);
        break;
    }
    UiMusicPort port(ui);
    select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
    ui_timeline_draw(ui, s.list);
    TalkContext& context = front_end.talk_context;
    // The portrait script runs on time counted from the pulse base, so it must be given a new
    // clock before each run.
    context.clock = ui.tick - ui.pulse_base;
    context.cadence = ui.cadence;
    std::vector<std::uint32_t> events;
    // The script gets an empty input, so the player's presses go to the menu alone, and the events
    // it reports are dropped.
    talk_run(s.talk_player, s.talk, context, TalkInput{}, ui.draw_list, events);
    ui_update_song(ui, s.song);
}

void pepper_talk_leave(FrontEnd& front_end, Ui& ui)
{
    // Undoes the slot given to the help character in set-up, so that the shared talk context
    // doesn't carry it to the next screen.
    front_end.talk_context.actor_slot.fill(-1);
    ui_stop_music(ui);
    // Only the menu's own talks and its practice fight come back to it.
    const HelpMenuScreen* s = pt_screen(front_end);
    // With no screen record the target counts as 0, which isn't a state that returns, so the
    // caller is forgotten.
    const std::int32_t to = s != nullptr ? s->exit_state : 0;
    const bool returns = (to >= kPtTalkFirst && to <= kPtTalkLast) || to == kPtTalkLate ||
                         to == state_number(StateId::kFreePlay);
    if (!returns)
        front_end.help_caller_state = 0;
}

void pepper_talk_draw_items(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s)
{
    const std::vector<std::int32_t> children = help_menu_children(s.items, front_end.help_menu.parent);
    if (children.empty())
        return;
    const std::int32_t scroll = front_end.help_menu.scroll[pt_level(front_end)];
    const auto count = std::int32_t(children.size());
    // The shown count comes from the last measuring, so the row is also checked against the
    // children found now.
    for (std::int32_t i = 0; i < s.shown && i < count; ++i) {
        // The list wraps: with 7 items and scroll 5, the five rows show ordinals 5, 6, 0, 1 and 2.
        const std::int32_t ordinal = ((scroll + i) % count + count) % count;
        const HelpMenuItem& item = s.items[std::size_t(children[std::size_t(ordinal)])];
        ui_draw_text(ui, item.label, std::int32_t(kPtRowX), std::int32_t(kPtRowY + kPtRowStep * float(i)), 8,
                     18, 18, 0xFFFFFFFFu, std::int32_t(item.label.size()), 0);
    }
}

void pepper_talk_draw_frame(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s, bool sub)
{
    if (sub)
        ui_draw_icon_plate(ui, 230, 286, 257, 3132, 20);
    // The cursor is a screen row, not an ordinal, so scrolling doesn't move the bar; row 2 puts it
    // at y 202.
    const std::int32_t cursor = front_end.help_menu.cursor[pt_level(front_end)];
    ui_draw_sprite_at(ui, kPtCursorTexture, 7, 0xFFFFFFFFu, kSpritePulseHigh, kPtRowX,
                      kPtRowY + kPtRowStep * float(cursor), 1.0f);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kPtLayout, "pepper_talk_sprites", 0));
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.banner_start, 399, 258, false);
    const std::span<const LayoutSprite> rows = ui_table_rows(ui, kPtLayout, "pepper_talk_sprites_2", 0);
    // The picture and the rows after it are read by fixed index, so a shorter table draws none of
    // them.
    if (rows.size() < kPtSecondRows)
        return;
    // Row 0 is drawn as a whole texture at 1.1 scale, with the row's sprite number used as the
    // texture number.
    TextureAt picture;
    picture.texture = rows[0].sprite;
    picture.x = rows[0].x;
    picture.y = rows[0].y;
    picture.blend = rows[0].blend;
    ui_draw_texture_at(ui, kPtPictureScale, 1.0f, picture);
    ui_draw_layout_sprite(ui, rows[1]);
    // The scroll parts appear under the same condition on the counts that makes the buttons
    // clickable.
    if (s.count > s.shown) {
        ui_draw_layout_sprites(ui, rows.subspan(3));
        ui_draw_layout_sprites(ui, rows.subspan(5));
    }
}

void pepper_talk_script_build(FrontEnd& front_end, Ui& ui, HelpMenuScreen& s)
{
    s.talk = help_menu_portrait_script(ui);
    TalkContext& context = front_end.talk_context;
    // Clears slots an earlier talk may have set, then gives the help character slot 0.
    context.actor_slot.fill(-1);
    context.actor_slot[kPtHelper] = 0;
    const ImageCatalogue& catalogue = ui.sheets;
    // The catalogue may hold too few actors to have this one; its texture set is then not
    // requested, and the script is still started.
    if (catalogue.actors.size() > std::size_t(kPtHelper))
        texture_set_use(ui.textures_in_use, catalogue, catalogue.actors[kPtHelper].texture,
                        kPtPortraitSlots + catalogue.bias[0]);
    talk_reset(s.talk_player, 0, std::uint32_t(ui.tick + 1));
}
