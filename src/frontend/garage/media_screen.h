#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "frontend/screen_head.h"
#include "story/talk_player.h"
#include "story/talk_script.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The garage's media player (state 33): which of the eight playlists the fights play, in
// order or at random, their names, and their songs through the playlist editor. It works
// on a copy and writes it back when left.
struct MediaScreen : ScreenHead {
    static constexpr std::int32_t kPlaylists = 8;
    static constexpr std::int32_t kSlots = 12;
    static constexpr std::int32_t kCatalogue = 81;
    static constexpr std::int32_t kPageCells = 15;
    static constexpr std::int32_t kExitItem = 4;
    static constexpr std::int32_t kRenameItem = 3;
    static constexpr std::int32_t kDoneRow = 3;

    std::int32_t entered_from = -1;
    std::int32_t menu_cursor = 0; // 0 choose, 1 edit, 2 random, 3 rename, 4 exit
    std::int32_t shown = 0;       // the playlist the panel shows and edit and rename work on
    std::int32_t current = 0;     // the playlist the fights play
    std::int32_t column = 0;      // the catalogue cursor
    std::int32_t row = 0;         // 0..2 the grid, 3 the done button
    std::int32_t page = 0;
    std::int32_t left_light = 0;
    std::int32_t right_light = 0;
    std::array<std::int32_t, kPlaylists> counts{};
    std::array<std::array<std::int32_t, kSlots>, kPlaylists> playlists{}; // songs first, -1 after
    std::int32_t owned_count = 0;
    std::int32_t pages = 1;
    std::array<std::int32_t, kCatalogue> catalogue{}; // owned songs in table order, -1 after
    std::int32_t fade_count = 0;
    std::int32_t random = 0;
    std::int32_t random_choice = 0;
    std::int32_t preview_time = 0;
    std::int32_t panel_intro = 0;
    std::int32_t catalogue_intro = 0;
    std::int32_t menu_cycle = 0;
    std::int32_t bars = 0;
    std::int32_t wobble = 0;
    std::int32_t slide = 0;
    std::int32_t label_fade = 0;
    std::uint8_t moved_down = 0;
    std::uint8_t choosing_random = 0;
    std::int32_t confirm = 0; // 0 none, 1 asked, 2 confirmed
    TickerBox caption;
    TickerBox help;
    std::uint8_t help_shown = 0;
    TalkScript talk;
    TalkPlayer talk_player;
    std::uint8_t talk_running = 0;
};

enum MediaStep : std::int32_t {
    kMediaStart = 0,
    kMediaFadeIn,
    kMediaIntro,
    kMediaMenu,
    kMediaToChoose,
    kMediaChoose,
    kMediaFromChoose,
    kMediaToEdit,
    kMediaEditSelect,
    kMediaFromEdit,
    kMediaCatalogue,
    kMediaPreview,
    kMediaRandom,
    kMediaRename,
    kMediaFadeOut,
    kMediaDone,
};

void media_enter(FrontEnd& front_end, Ui& ui);
void media_update(FrontEnd& front_end, Ui& ui);
void media_leave(FrontEnd& front_end, Ui& ui);

void media_record_copy(MediaScreen& to, const MediaScreen& from);
void media_help_line_set(Ui& ui, MediaScreen& s);
void media_list_select_enter(FrontEnd& front_end, Ui& ui, MediaScreen& s, std::int32_t next_step);
void media_list_select_leave(FrontEnd& front_end, Ui& ui, MediaScreen& s, bool from_choose);
void media_list_item_rects(Ui& ui, std::span<SpriteRect, MediaScreen::kPlaylists> rects);
// Catalogue pages for an owned count: one up to a page's worth, then one a started page.
std::int32_t media_catalogue_pages(std::int32_t owned);
// A playlist name that shows the default label: only ends and ideographic spaces in its
// first eight codes.
bool media_name_blank(std::span<const std::int16_t> name);

void media_header_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_menu_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_playlist_panel_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_list_cursor_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);

// The playlist editor: steps 8, 10 and 11 of the media player.
void media_edit_select_update(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_catalogue_update(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_preview_update(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_caption_update(FrontEnd& front_end, Ui& ui, MediaScreen& s);
// The song index under the catalogue cursor, -1 for none.
std::int32_t media_cursor_song(const MediaScreen& s);
void media_catalogue_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);
void media_preview_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s);
