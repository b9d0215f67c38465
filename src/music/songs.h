#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "music/jukebox.h"
#include "music/music_port.h"
#include "sexp/sexp_document.h"

struct Ui;

// One unsigned state byte per song index; non-zero is owned.
using SongStates = std::span<const std::uint8_t>;

inline constexpr int kSongCount = 81;
// The music rules list owned songs below this index only.
inline constexpr int kOwnedSongLimit = 78;

// Reads tables/music.sexp through the Ui's packs into the jukebox's song list. False with
// the reader's text when unreadable (the list unchanged), or with the count error.
bool read_songs(Jukebox& jukebox, Ui& ui, std::string& error);
// The same over a parsed document.
bool read_songs_document(Jukebox& jukebox, const bsexp::SexpDocument& doc, std::string& error);

const Song* song_by_index(const Jukebox& jukebox, std::int32_t index);
const Song* owned_song_by_index(const Jukebox& jukebox, SongStates flags, std::int32_t index);
const Song* song_by_wave(const Jukebox& jukebox, std::int32_t wave);
// The id of the song whose track plays; -1 when none plays, no audio, or no song's track.
std::int32_t playing_song(const Jukebox& jukebox, const MusicPort& port);
// Ascending indices below 78 of existing, owned songs with a wave; returns the count.
std::int32_t owned_songs(const Jukebox& jukebox, SongStates flags,
                         std::span<std::int32_t, kOwnedSongLimit> out);

std::string song_caption(const Song& song);
std::string song_title_text(const Jukebox& jukebox, std::int32_t index);
std::string song_credit_text(const Jukebox& jukebox, std::int32_t index);
