/*
 * Loads the song table into the Jukebox and answers lookups on it by index, wave and ownership,
 * along with the display texts. Loading has to come first, as lookups on an empty list find
 * nothing. The loader stores a song only at the index equal to its id, which is what lets
 * song_by_index address the vector directly. Returned Song pointers point into that vector, so
 * reading the table again invalidates them.
 */
#include "music/songs.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
#include "ui/layouts/ui_files.h"

namespace {

constexpr std::string_view kSongsFile = "tables/music.sexp";
constexpr std::string_view kIdeoSpace = "\xE3\x80\x80"; // U+3000

std::int32_t int_or(bsexp::SexpRef form, std::string_view key, std::int32_t fallback)
{
    return bsexp::sexp_int_by_key(form, key).value_or(fallback);
}

// strtoul's base-0 rule on the value's text; no number reads as 0.
std::uint32_t bio_value(bsexp::SexpRef form)
{
    const bsexp::SexpRef v = bsexp::sexp_value_by_key(form, "bio");
    // A missing value or a list reads as 0, which the loader takes as "no bio".
    if (!bsexp::sexp_node_valid(v) || bsexp::sexp_is_list(v))
        return 0;
    const std::string text(bsexp::sexp_node_text(v));
    return static_cast<std::uint32_t>(std::strtoull(text.c_str(), nullptr, 0));
}

std::string strip_ideo_spaces(std::string_view text)
{
    // Removes leading spaces only, three bytes at a time. substr shortens itself on short text, so
    // an empty title simply ends the loop.
    while (text.substr(0, kIdeoSpace.size()) == kIdeoSpace)
        text.remove_prefix(kIdeoSpace.size());
    return std::string(text);
}

} // namespace

bool read_songs(Jukebox& jukebox, Ui& ui, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!ui_read_file(ui, kSongsFile, doc, error))
        return false;
    return read_songs_document(jukebox, doc, error);
}

bool read_songs_document(Jukebox& jukebox, const bsexp::SexpDocument& doc, std::string& error)
{
    // From here on a failure no longer keeps the old list: the count is checked only after the
    // songs are stored.
    jukebox.songs.clear();
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "song"))
            continue;
        // Out-of-turn ids are skipped so that a table's order cannot shift the indices.
        const std::int32_t id = int_or(form, "id", -1);
        // Ids arriving as 0, 2, 1 store just 0 and 1, because 2 came while the list held one song.
        if (id < 0 || static_cast<std::size_t>(id) != jukebox.songs.size())
            continue;
        Song song;
        song.id = id;
        song.wave = int_or(form, "wave", -1);
        song.title = bsexp::sexp_string_by_key(form, "title").value_or("");
        song.artist = bsexp::sexp_string_by_key(form, "artist").value_or("");
        song.jacket_sprite = int_or(form, "jacket_sprite", -1);
        song.chart_sprite = int_or(form, "chart_sprite", -1);
        if (const std::uint32_t bio = bio_value(form); bio != 0) {
            char name[32];
            // The number is written in hex, so a bio of 31 or 0x1f both give "bio_1f".
            std::snprintf(name, sizeof name, "bio_%x", static_cast<unsigned>(bio));
            song.bio = name;
        }
        song.listen_sprite_a = int_or(form, "listen_sprite_a", -1);
        song.listen_sprite_b = int_or(form, "listen_sprite_b", -1);
        jukebox.songs.push_back(std::move(song));
    }
    if (jukebox.songs.size() != kSongCount) {
        error = "tables/music.sexp: expected 81 songs";
        return false;
    }
    return true;
}

const Song* song_by_index(const Jukebox& jukebox, std::int32_t index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= jukebox.songs.size())
        return nullptr;
    return &jukebox.songs[static_cast<std::size_t>(index)];
}

// flags may be shorter than the song list; a song without a state byte counts as not owned.
const Song* owned_song_by_index(const Jukebox& jukebox, SongStates flags, std::int32_t index)
{
    const Song* song = song_by_index(jukebox, index);
    if (song == nullptr || static_cast<std::size_t>(index) >= flags.size() ||
        flags[static_cast<std::size_t>(index)] == 0)
        return nullptr;
    return song;
}

const Song* song_by_wave(const Jukebox& jukebox, std::int32_t wave)
{
    // Without this test, -1 would match the first song that has no track.
    if (wave < 0)
        return nullptr;
    for (const Song& song : jukebox.songs)
        if (song.wave == wave)
            return &song;
    return nullptr;
}

std::int32_t playing_song(const Jukebox& jukebox, const MusicPort& port)
{
    const Song* song = song_by_wave(jukebox, port.has_audio() ? port.current_track() : -1);
    return song == nullptr ? -1 : song->id;
}

// n never exceeds i, so out cannot overflow. Entries from the returned count on are left as they
// were.
std::int32_t owned_songs(const Jukebox& jukebox, SongStates flags,
                         std::span<std::int32_t, kOwnedSongLimit> out)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < kOwnedSongLimit; ++i) {
        const Song* song = owned_song_by_index(jukebox, flags, i);
        if (song != nullptr && song->wave >= 0)
            out[static_cast<std::size_t>(n++)] = i;
    }
    return n;
}

// Uses the title and artist as stored, leading spaces included, unlike the two texts below, and
// ends with five ideographic spaces.
std::string song_caption(const Song& song)
{
    std::string out = "\xE3\x80\x8A"; // U+300A
    out += song.title;
    out += kIdeoSpace;
    out += "\xEF\xBC\x9A"; // U+FF1A
    out += song.artist;
    out += kIdeoSpace;
    out += "\xE3\x80\x8B"; // U+300B
    for (int i = 0; i < 5; ++i)
        out += kIdeoSpace;
    return out;
}

std::string song_title_text(const Jukebox& jukebox, std::int32_t index)
{
    const Song* song = song_by_index(jukebox, index);
    return song == nullptr ? std::string() : strip_ideo_spaces(song->title);
}

// An unknown index gives an empty string, not a bare " by .".
std::string song_credit_text(const Jukebox& jukebox, std::int32_t index)
{
    const Song* song = song_by_index(jukebox, index);
    if (song == nullptr)
        return {};
    return strip_ideo_spaces(song->title) + " by " + strip_ideo_spaces(song->artist) + ".";
}
