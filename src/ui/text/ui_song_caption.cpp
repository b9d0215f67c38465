/*
 * Builds the caption of the playing track and keeps it current. The song table is read from its
 * pack on the first caption and stays in the Ui, shared by every caption. Showing a caption stores
 * its place and sets its ticker; after that each update compares the playing track with the stored
 * one and either draws the ticker or sets it anew.
 */
#include "ui/text/ui_song_caption.h"

#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "ui/layouts/ui_files.h"
#include "ui/text/song_caption.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"

namespace {

constexpr const char* kSongTableFile = "tables/music.sexp";
constexpr std::int32_t kSongNoWave = -1;
constexpr std::uint32_t kSongColour = 0xFFFFFFFFu;
constexpr std::int32_t kSongBlend = 263;
// U+300A, U+3000, U+FF1A, U+300B: the caption's brackets, spaces and colon.
constexpr const char* kSongOpen = "\xE3\x80\x8A";
constexpr const char* kSongSpace = "\xE3\x80\x80";
constexpr const char* kSongColon = "\xEF\xBC\x9A";
constexpr const char* kSongClose = "\xE3\x80\x8B";
constexpr int kSongTrailingSpaces = 5;

void song_table_build(Ui& ui)
{
    SongTable& table = ui.song_table;
    if (table.built)
        return;
    // Set before anything can fail, so a missing or broken table leaves no songs and isn't tried
    // again at each track change.
    table.built = true;
    std::string error;
    // ui_pack_for prints its own line when no pack holds the file or it can't be opened.
    const PackFile* pack = ui_pack_for(ui, kSongTableFile, error);
    if (pack == nullptr)
        return;
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(*pack, kSongTableFile, doc, error)) {
        SDL_Log("ui: %s", error.c_str());
        return;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "song"))
            continue;
        // A row without a wave is filed under -1, which song_text never looks up.
        const std::int32_t wave = bsexp::sexp_int_by_key(form, "wave").value_or(kSongNoWave);
        SongTable::Song song;
        song.title = bsexp::sexp_string_by_key(form, "title").value_or(std::string());
        song.artist = bsexp::sexp_string_by_key(form, "artist").value_or(std::string());
        table.songs.emplace(wave, std::move(song)); // the first row of a wave wins
    }
}

std::string song_text(const Ui& ui, std::int32_t track)
{
    // Negative tracks skip the search, as -1 could otherwise find a row that has no wave.
    const auto found = track < 0 ? ui.song_table.songs.end() : ui.song_table.songs.find(track);
    if (found == ui.song_table.songs.end())
        return kSongSpace;
    std::string text = kSongOpen;
    text += found->second.title;
    text += kSongSpace;
    text += kSongColon;
    text += found->second.artist;
    text += kSongSpace;
    text += kSongClose;
    // The ticker repeats the text end to end, so these spaces part one copy from the next.
    for (int i = 0; i < kSongTrailingSpaces; ++i)
        text += kSongSpace;
    return text;
}

} // namespace

void ui_show_song(Ui& ui, SongCaption& caption, std::int32_t x, std::int32_t y, std::int32_t cells)
{
    caption.shown = true;
    caption.x = x;
    caption.y = y;
    caption.cells = cells;
    ui_song_text(ui, caption, ui_playing_music(ui));
}

void ui_show_menu_song(Ui& ui, SongCaption& caption, std::int32_t y)
{
    ui_show_song(ui, caption, kMenuSongX, y, kMenuSongCells);
}

void ui_song_text(Ui& ui, SongCaption& caption, std::int32_t track)
{
    // Stored even when the table lacks the track, so ui_update_song doesn't rebuild the caption on
    // every update.
    caption.track = track;
    song_table_build(ui);
    // The clip ends one cell short of the full width: 23 cells from x 0 give 414 - 18 = 396.
    const std::int32_t right = caption.x + kGlyphCell * caption.cells - kGlyphCell;
    ui_text_box(ui, caption.box, caption.x, caption.y, song_text(ui, track), caption.x, caption.y, right,
                caption.y + kGlyphCell);
}

void ui_update_song(Ui& ui, SongCaption& caption)
{
    if (!caption.shown)
        return;
    const std::int32_t playing = ui_playing_music(ui);
    if (playing == caption.track)
        ui_draw_text_box(ui, caption.box, kSongColour, kSongBlend);
    else
        ui_song_text(ui, caption, playing);
}
