/*
 * Runs the garage's media player as a step machine over a working copy of the player's music
 * settings. media_enter resets the record, media_update runs one step per call and then draws the
 * help line, timeline and song caption, and media_leave writes the copy back to the profile. The
 * first step fills the copy from the world, or takes back the parked record when the player
 * returns from naming a playlist. From the menu the steps branch to choosing, editing, the random
 * switch, renaming or the fade out, with slide, fade_count and confirm carrying the timing between
 * them.
 */
#include "frontend/garage/media_screen.h"

#include <algorithm>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/message_texts.h"
#include "music/music_choice.h"
#include "music/songs.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

constexpr const char* kMediaLayout = "media_playlist";
constexpr std::int32_t kMediaTextureSets[] = {1680, 1657, 1658};
constexpr std::int32_t kMediaTrack = 15;
constexpr std::int32_t kMediaNameEntry = 22;
constexpr std::int32_t kMediaNameKind = 3;
constexpr std::uint32_t kMediaHelpText = 0x1FCB70;
constexpr std::int32_t kMediaMenuItems = 5;
constexpr float kMediaRandomGap = 118.0f;

constexpr int kMediaDownRepeat = kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
constexpr int kMediaAcrossFresh = kCursorHorizontal | kCursorWrapOnPress | kCursorLeftStick;

enum MediaCue : std::int32_t {
    kMediaCueRow = 3,
    kMediaCueMove = 4,
    kMediaCueAccept = 5,
    kMediaCueBack = 8,
};

// The values double as menu_cursor and as indexes into media_menu_rects, so their order has to
// match the order of the rectangles there.
enum MediaItem : std::int32_t { kItemChoose = 0, kItemEdit, kItemRandom, kItemRename, kItemExit };

MediaScreen* media_screen_of(FrontEnd& front_end)
{
    return std::get_if<MediaScreen>(&front_end.screen);
}

std::int32_t media_span(const Ui& ui, double seconds)
{
    return ui_cadence_span(ui.cadence, seconds);
}

// When the last song number of the shown playlist has appeared on the panel.
std::int32_t media_panel_ready(const Ui& ui, const MediaScreen& s)
{
    // Each share is cut to a whole number before it is multiplied or added. With a cadence of 50
    // and 12 songs this gives 25 + 2 * 12 + 5 + 7 = 61; an empty playlist gives 37.
    const std::int32_t c = ui.cadence;
    const std::int32_t count = s.counts[std::size_t(std::clamp(s.shown, 0, MediaScreen::kPlaylists - 1))];
    return std::int32_t(0.5 * c) + std::int32_t(0.05 * c) * count + std::int32_t(0.1 * c) +
           std::int32_t(0.15 * c);
}

LayoutSprite media_row(Ui& ui, std::string_view table, std::int32_t n)
{
    LayoutSprite row;
    ui_table_sprite(row, ui, kMediaLayout, table, n);
    return row;
}

void media_fresh_start(FrontEnd& front_end, MediaScreen& s)
{
    s.catalogue.fill(-1);
    s.owned_count = 0;
    for (auto& list : s.playlists)
        list.fill(-1);
    s.counts.fill(0);
    if (front_end.world != nullptr) {
        const World& world = *front_end.world;
        // The catalogue holds songs 0..80 only; counting from it keeps the pages within it
        // whatever the other song states hold.
        for (std::int32_t i = 0; i < MediaScreen::kCatalogue; ++i)
            if (owned_song_by_index(front_end.jukebox, world.story.songs, i) != nullptr)
                s.catalogue[std::size_t(s.owned_count++)] = i;
        const MusicState& music = world.profile.music;
        s.random = music.random;
        // Later code indexes arrays with current and shown, so a stored selection outside 0..7 is
        // pulled into range here.
        s.current = std::clamp(music.selected, 0, MediaScreen::kPlaylists - 1);
        for (std::size_t p = 0; p < s.playlists.size(); ++p) {
            std::int32_t n = 0;
            // Copying ends at the first -1 or after 12 songs, so the count is the length of an
            // unbroken run: a list that starts 4, 9, -1, 2 yields two songs.
            while (n < MediaScreen::kSlots && music.playlists[p][std::size_t(n)] != -1) {
                s.playlists[p][std::size_t(n)] = music.playlists[p][std::size_t(n)];
                ++n;
            }
            s.counts[p] = n;
        }
    }
    s.pages = media_catalogue_pages(s.owned_count);
    s.shown = s.current;
    front_end.media_parked_set = false;
    s.menu_cursor = 0;
}

void media_step_start(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    for (const std::int32_t set : kMediaTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_play_music(ui, kMediaTrack, true);
    // Both conditions are needed: name entry must be the screen just left, and rename must have
    // parked a record. Coming back this way keeps the cursor, the shown playlist and the edits
    // instead of reading the profile again.
    if (s.entered_from == kMediaNameEntry && front_end.media_parked_set) {
        media_record_copy(s, front_end.media_parked);
        s.choosing_random = 0;
        // The copy has just overwritten entered_from with the value from before the rename, so it
        // is set again.
        s.entered_from = kMediaNameEntry;
        s.left_light = 0;
        s.right_light = 0;
        front_end.media_parked_set = false;
        s.panel_intro = 0;
        s.catalogue_intro = 0;
        s.menu_cycle = 0;
        s.bars = 0;
    } else {
        media_fresh_start(front_end, s);
    }
    ui_timeline_start(ui, s.list, "level_meter_a");
    s.moved_down = 0;
    s.wobble = 0;
    s.slide = 1;
    s.label_fade = 0;
    s.confirm = 0;
    media_help_line_set(ui, s);
    s.fade_count = media_span(ui, 0.5);
    ui_fade_second_half(ui, float(s.fade_count));
    s.step = kMediaFadeIn;
}

void media_step_fade_in(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    ui.pulse_base = ui.tick;
    media_header_draw(front_end, ui, s);
    media_menu_draw(front_end, ui, s);
    s.menu_cycle = 0;
    // The test follows the decrement, so a fade_count of 30 lasts 31 updates.
    if (--s.fade_count < 0) {
        ui_show_menu_song(ui, s.song);
        s.step = kMediaIntro;
    }
}

void media_menu_coming_in(Ui& ui, const MediaScreen& s)
{
    const float n = float(s.slide);
    const float alpha = std::min(1.0f, n / float(media_span(ui, 0.8)));
    for (const std::int32_t r : {1, 2}) {
        LayoutSprite row = media_row(ui, "media_sprites_5", r);
        row.z *= alpha;
        ui_draw_layout_sprite(ui, row);
    }
    // At least 1, because it is a divisor. With h at 9 and slide at 3 the menu stands (1 - 3 / 9)
    // * 320, about 213, to the left of its place.
    const float h = float(std::max(1, media_span(ui, 0.3) / 2));
    LayoutSprite menu = media_row(ui, "media_sprites_2", 0);
    if (n < h)
        menu.x -= (1.0f - n / h) * 320.0f;
    ui_draw_layout_sprite(ui, menu);
}

void media_step_intro(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_menu_draw(front_end, ui, s);
    media_playlist_panel_draw(front_end, ui, s);
    // Slide does not advance until the panel has shown its last song number, so the menu's
    // entrance waits for the panel's.
    if (s.panel_intro < media_panel_ready(ui, s))
        return;
    ++s.slide;
    media_menu_coming_in(ui, s);
    if (s.slide >= media_span(ui, 0.8)) {
        s.slide = 0;
        s.label_fade = media_span(ui, 0.2);
        s.step = kMediaMenu;
    }
}

std::array<SpriteRect, kMediaMenuItems> media_menu_rects(Ui& ui)
{
    std::array<SpriteRect, kMediaMenuItems> rects{};
    const LayoutSprite bar = media_row(ui, "media_sprites_2", 1);
    const std::vector<double> bar_y = ui_table_numbers(ui, kMediaLayout, "media_menu_bar_y", 4);
    for (std::size_t i = 0; i < 4; ++i)
        rects[i] = ui_sprite_rect(ui, bar.sprite, false, bar.x, float(bar_y[i]));
    const LayoutSprite frame = media_row(ui, "media_sprites_2", 4);
    rects[4] = ui_sprite_rect(ui, frame.sprite, (frame.flags & 8u) != 0, frame.x, frame.y);
    return rects;
}

void media_step_menu(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_menu_draw(front_end, ui, s);
    if (s.panel_intro < media_panel_ready(ui, s))
        return;
    const std::array<SpriteRect, kMediaMenuItems> rects = media_menu_rects(ui);
    if (s.wobble == 0) {
        const std::int32_t moved =
            ui_menu_move(ui, &s.menu_cursor, 0, kMediaMenuItems, kMediaDownRepeat, 0, kMediaCueRow, rects);
        if (moved != 0) {
            s.wobble = 1;
            s.moved_down = moved > 0 ? 1 : 0;
            s.label_fade = media_span(ui, 0.2);
            // Returning here keeps one update from both moving the cursor and accepting the item
            // it landed on.
            return;
        }
    }
    // Back does not leave the screen; it puts the cursor on exit, and an accept is then needed. No
    // sound is played when the cursor is already there.
    if (ui_back_pressed(ui)) {
        if (s.menu_cursor != kItemExit)
            ui_play_sound(ui, 0, kMediaCueMove);
        s.menu_cursor = kItemExit;
        return;
    }
    if (!ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.menu_cursor, 0, kMediaMenuItems - 1))]))
        return;
    ui_play_sound(ui, 0, kMediaCueAccept);
    switch (s.menu_cursor) {
    case kItemChoose:
        // The list opens on the playlist the fights play. Edit and rename leave shown alone and
        // work on whichever playlist the panel has.
        s.shown = s.current;
        s.step = kMediaToChoose;
        break;
    case kItemEdit:
        s.step = kMediaToEdit;
        break;
    case kItemRandom:
        // The switch is moved on a copy, so backing out of media_step_random leaves random
        // unchanged.
        s.random_choice = s.random;
        s.choosing_random = 1;
        s.step = kMediaRandom;
        break;
    case kItemRename:
        s.step = kMediaRename;
        break;
    default:
        s.fade_count = media_span(ui, 0.5);
        ui_begin_fade(ui, 0, float(s.fade_count));
        s.step = kMediaFadeOut;
        break;
    }
}

void media_list_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_playlist_panel_draw(front_end, ui, s);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kMediaLayout, "media_sprites_7", 0));
    media_list_cursor_draw(front_end, ui, s);
}

// Choosing takes two accepts. The first sets confirm to 1 and brings up the question sprite; the
// second copies shown into current. Drawing comes before input, so a change appears on the next
// update.
void media_step_choose(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_list_draw(front_end, ui, s);
    std::array<SpriteRect, MediaScreen::kPlaylists> rects{};
    media_list_item_rects(ui, rects);
    // While the question is up this branch returns on every path, so the list cursor cannot move
    // away from the playlist being confirmed.
    if (s.confirm == 1) {
        ui_draw_layout_sprite(ui, media_row(ui, "media_sprites_3", 1));
        if (ui_back_pressed(ui)) {
            ui_play_sound(ui, 0, kMediaCueBack);
            s.confirm = 0;
        } else if (ui_accept_pressed(ui, nullptr)) {
            ui_play_sound(ui, 0, kMediaCueAccept);
            // The value 2 tells media_list_select_leave to draw the fading stamp; backing out
            // leaves confirm at 0 and shows none.
            s.confirm = 2;
            s.current = s.shown;
            s.step = kMediaFromChoose;
        }
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kMediaCueBack);
        // The cursor moves shown itself, and the panel with it, so backing out has to restore the
        // playlist in use.
        s.shown = s.current;
        s.step = kMediaFromChoose;
        return;
    }
    if (ui_menu_move(ui, &s.shown, 0, MediaScreen::kPlaylists, kMediaDownRepeat, 0, kMediaCueRow, rects) != 0)
        return;
    if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.shown, 0, MediaScreen::kPlaylists - 1))])) {
        ui_play_sound(ui, 0, kMediaCueAccept);
        s.confirm = 1;
    }
}

void media_step_random(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_menu_draw(front_end, ui, s);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kMediaLayout, "media_random_sprites_2", 0));
    ui_draw_layout_sprite(ui, media_row(ui, "media_random_sprites", 0));
    LayoutSprite cursor = media_row(ui, "media_random_sprites", 1);
    std::array<SpriteRect, 2> rects{};
    // Both rectangles are taken before the cursor is shifted, otherwise they would move with the
    // choice. A cursor at x 100 gives options at 100 and 218.
    rects[0] = ui_sprite_rect(ui, cursor.sprite, (cursor.flags & 8u) != 0, cursor.x, cursor.y);
    rects[1] =
        ui_sprite_rect(ui, cursor.sprite, (cursor.flags & 8u) != 0, cursor.x + kMediaRandomGap, cursor.y);
    if (s.random_choice == 1)
        cursor.x += kMediaRandomGap;
    ui_draw_layout_sprite(ui, cursor);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kMediaCueBack);
        s.choosing_random = 0;
        s.step = kMediaMenu;
    } else if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.random_choice, 0, 1))])) {
        ui_play_sound(ui, 0, kMediaCueAccept);
        s.choosing_random = 0;
        s.random = s.random_choice;
        s.step = kMediaMenu;
    } else {
        ui_menu_move(ui, &s.random_choice, 0, 2, kMediaAcrossFresh, 0, kMediaCueMove, rects);
    }
}

// Runs for a single update. Name entry is given the name inside the profile itself, so a new name
// does not pass through the working copy, and media_leave has no names to write.
void media_step_rename(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    if (front_end.world != nullptr) {
        auto& name = front_end.world->profile.music.names[std::size_t(std::clamp(s.shown, 0, 7))];
        front_end_name_target(front_end, kMediaNameKind, name);
    }
    s.help_shown = 0;
    // Parked after help_shown is cleared and before the caption is hidden, so the record that
    // comes back has no help line but keeps the caption's state.
    media_record_copy(front_end.media_parked, s);
    front_end.media_parked_set = true;
    s.song.shown = false;
    front_end.exit_index = 1;
    s.step = kMediaDone;
}

void media_step_fade_out(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    ui.pulse_base = ui.tick;
    media_header_draw(front_end, ui, s);
    media_menu_draw(front_end, ui, s);
    if (--s.fade_count < 0) {
        s.song.shown = false;
        s.help_shown = 0;
        ui_stop_music(ui);
        front_end.exit_index = 0;
        s.step = kMediaDone;
    }
}

} // namespace

// Up to 15 songs, none included, take the fixed 1. Above that, adding 14 rounds the division up:
// 16 gives 30 / 15 = 2, and 81 gives 95 / 15 = 6.
std::int32_t media_catalogue_pages(std::int32_t owned)
{
    return owned > MediaScreen::kPageCells ? (owned + MediaScreen::kPageCells - 1) / MediaScreen::kPageCells
                                           : 1;
}

bool media_name_blank(std::span<const std::int16_t> name)
{
    constexpr std::int16_t kIdeographicSpace = 0x3000;
    const std::size_t n = std::min<std::size_t>(name.size(), 8);
    // The scan does not stop at an end mark, so a letter left behind one still makes the name
    // count as filled. A code of 0 counts as filled too, and an empty span is blank.
    for (std::size_t i = 0; i < n; ++i)
        if (name[i] != -1 && name[i] != kIdeographicSpace)
            return false;
    return true;
}

// Copies the whole record, step and entered_from included, so a caller that restores one has to
// set those again.
void media_record_copy(MediaScreen& to, const MediaScreen& from)
{
    to = from;
}

void media_help_line_set(Ui& ui, MediaScreen& s)
{
    ui_text_box(ui, s.help, 0, 72, read_text_strings(ui, kMediaHelpText), 0, 0, 640, 480);
    s.help_shown = 1;
}

void media_list_item_rects(Ui& ui, std::span<SpriteRect, MediaScreen::kPlaylists> rects)
{
    for (std::int32_t i = 0; i < MediaScreen::kPlaylists; ++i) {
        const LayoutSprite row = media_row(ui, "media_list_cursor_sprites", i);
        rects[std::size_t(i)] = ui_sprite_rect(ui, row.sprite, (row.flags & 8u) != 0, row.x, row.y);
    }
}

// Swaps the menu for the playlist list on the way to choose or edit. The menu slides out to the
// left in the first half, and the list arrives from the left in the second.
void media_list_select_enter(FrontEnd& front_end, Ui& ui, MediaScreen& s, std::int32_t next_step)
{
    const float n = float(++s.slide);
    const std::int32_t whole = media_span(ui, 0.3);
    const float half = float(std::max(1, whole / 2));
    media_header_draw(front_end, ui, s);
    media_playlist_panel_draw(front_end, ui, s);
    ui_draw_layout_sprite(ui, media_row(ui, "media_sprites_2", 4));
    for (const std::int32_t r : {1, 2}) {
        LayoutSprite row = media_row(ui, "media_sprites_5", r);
        row.z *= std::max(0.0f, 1.0f - n / float(whole));
        ui_draw_layout_sprite(ui, row);
    }
    if (n < half) {
        LayoutSprite menu = media_row(ui, "media_sprites_2", 0);
        menu.x -= n / half * 320.0f;
        ui_draw_layout_sprite(ui, menu);
    }
    LayoutSprite list = media_row(ui, "media_sprites_3", 3);
    // With whole at 18 and half at 9 the list is 320 to the left at count 9, about 213 at count
    // 12, and unshifted at 18.
    if (s.slide < whole)
        list.x += ((n - half) / half - 1.0f) * 320.0f;
    ui_draw_layout_sprite(ui, list);
    if (s.slide >= whole) {
        s.slide = 0;
        s.label_fade = media_span(ui, 0.2);
        s.step = next_step;
    }
}

// Brings the menu back after choosing or editing. The list leaves within the first half while the
// menu takes the whole span, so half way through it is still 160 short.
void media_list_select_leave(FrontEnd& front_end, Ui& ui, MediaScreen& s, bool from_choose)
{
    const float n = float(++s.slide);
    const std::int32_t whole = media_span(ui, 0.3);
    const float half = float(std::max(1, whole / 2));
    media_header_draw(front_end, ui, s);
    media_playlist_panel_draw(front_end, ui, s);
    ui_draw_layout_sprite(ui, media_row(ui, "media_sprites_2", 4));
    if (n < half) {
        LayoutSprite list = media_row(ui, "media_sprites_3", 3);
        list.x -= n / half * 320.0f;
        ui_draw_layout_sprite(ui, list);
    }
    LayoutSprite menu = media_row(ui, "media_sprites_2", 0);
    if (s.slide < whole)
        menu.x -= (1.0f - n / float(whole)) * 320.0f;
    ui_draw_layout_sprite(ui, menu);
    // After choosing, rows 1 and 2 stay hidden while the stamp fades and then join part-way: with
    // whole at 18 and fade at 48 they start at 18 / 48, about 0.38. After editing they fade in
    // from the first update.
    if (from_choose && s.slide < whole) {
        if (s.confirm == 2) {
            LayoutSprite stamp = media_row(ui, "media_sprites_3", 0);
            stamp.z *= 1.0f - n / float(whole);
            ui_draw_layout_sprite(ui, stamp);
        }
        return;
    }
    const std::int32_t fade = media_span(ui, 0.8);
    for (const std::int32_t r : {1, 2}) {
        LayoutSprite row = media_row(ui, "media_sprites_5", r);
        row.z *= std::min(1.0f, n / float(fade));
        ui_draw_layout_sprite(ui, row);
    }
    if (s.slide >= fade) {
        // Left at 2, it would bring the stamp up again when the player next backs out of the list.
        s.confirm = 0;
        s.slide = 0;
        s.label_fade = media_span(ui, 0.2);
        s.step = kMediaMenu;
    }
}

void media_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    MediaScreen* s = media_screen_of(front_end);
    if (s == nullptr)
        return;
    *s = MediaScreen{};
    // Value initialisation leaves zeros, and 0 is a valid song index, so empty slots have to be
    // set to -1.
    for (auto& list : s->playlists)
        list.fill(-1);
    s->catalogue.fill(-1);
    s->caption.clip_right = 640;
    s->caption.clip_bottom = 480;
    s->help.clip_right = 640;
    s->help.clip_bottom = 480;
    s->entered_from = front_end.previous_state;
}

void media_update(FrontEnd& front_end, Ui& ui)
{
    MediaScreen* s = media_screen_of(front_end);
    if (s == nullptr)
        return;
    switch (s->step) {
    case kMediaStart:
        media_step_start(front_end, ui, *s);
        break;
    case kMediaFadeIn:
        media_step_fade_in(front_end, ui, *s);
        break;
    case kMediaIntro:
        media_step_intro(front_end, ui, *s);
        break;
    case kMediaMenu:
        media_step_menu(front_end, ui, *s);
        break;
    case kMediaToChoose:
        media_list_select_enter(front_end, ui, *s, kMediaChoose);
        break;
    case kMediaChoose:
        media_step_choose(front_end, ui, *s);
        break;
    case kMediaFromChoose:
        media_list_select_leave(front_end, ui, *s, true);
        break;
    case kMediaToEdit:
        media_list_select_enter(front_end, ui, *s, kMediaEditSelect);
        break;
    case kMediaEditSelect:
        media_edit_select_update(front_end, ui, *s);
        break;
    case kMediaFromEdit:
        media_list_select_leave(front_end, ui, *s, false);
        break;
    case kMediaCatalogue:
        media_catalogue_update(front_end, ui, *s);
        break;
    case kMediaPreview:
        media_preview_update(front_end, ui, *s);
        break;
    case kMediaRandom:
        media_step_random(front_end, ui, *s);
        break;
    case kMediaRename:
        media_step_rename(front_end, ui, *s);
        break;
    case kMediaFadeOut:
        media_step_fade_out(front_end, ui, *s);
        break;
    default:
        media_header_draw(front_end, ui, *s);
        break;
    }
    if (s->help_shown != 0)
        ui_draw_text_box(ui, s->help, 0xFFFFFFFFu, 258);
    ui_timeline_draw(ui, s->list);
    ui_update_song(ui, s->song);
}

void media_leave(FrontEnd& front_end, Ui& ui)
{
    MediaScreen* s = media_screen_of(front_end);
    // At kMediaStart the copy has not been filled yet, and writing it back would wipe the saved
    // playlists.
    if (s != nullptr && s->step != kMediaStart && front_end.world != nullptr) {
        World& world = *front_end.world;
        MusicState& music = world.profile.music;
        music.selected = s->current;
        music.random = s->random != 0 ? 1 : 0;
        for (std::size_t p = 0; p < music.playlists.size(); ++p) {
            // Slots from the count onwards become -1, which restores the end mark
            // media_fresh_start stops at. A full list of 12 has none.
            const std::int32_t n = std::clamp(s->counts[p], 0, MediaScreen::kSlots);
            for (std::int32_t i = 0; i < MediaScreen::kSlots; ++i)
                music.playlists[p][std::size_t(i)] = i < n ? s->playlists[p][std::size_t(i)] : -1;
        }
        // Songs in state 1 move to 2 on leaving, the trip to name entry included; other states
        // stay as they are.
        for (std::uint8_t& state : world.story.songs)
            if (state == 1)
                state = 2;
        // Has to follow both writes, because it is given the updated song states and music
        // settings.
        playlist_resolve(front_end.jukebox, world.story.songs, music);
    }
    ui.clear_colour = 0xFF000000u;
}
