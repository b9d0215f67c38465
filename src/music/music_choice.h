#pragma once

#include <cstdint>

#include "music/jukebox.h"
#include "music/music_port.h"
#include "music/songs.h"
#include "world/game_state/music_state.h"

// Which song plays: the fight music's three modes and tournament themes, the menu
// jukebox and the music shop's daily stock. Flags are the story's song states.

inline constexpr std::int32_t kMusicModePlaylist = 0;
inline constexpr std::int32_t kMusicModeShuffle = 1;
inline constexpr std::int32_t kMusicModeRepeat = 2;

struct MusicDraw {
    std::int32_t x = 0; // 15-bit value
    float value = 0.0f; // x * 2^-15 * scale
};
// One step of either generator.
MusicDraw music_rand_next(std::uint32_t& state, float scale);
// A draw over n (n >= 1): 0..n-1.
std::int32_t music_rand_below(std::uint32_t& state, std::int32_t n);

void roll_song_rotation(Jukebox& jukebox, MusicState& state);
void music_state_begin(Jukebox& jukebox, SongStates flags, MusicState& state);
void music_state_restart(Jukebox& jukebox, SongStates flags, const MusicState& state);
void playlist_resolve(Jukebox& jukebox, SongStates flags, const MusicState& state);

// r in [0, 1); the slot to play next or -1.
std::int32_t next_playlist_slot(const Jukebox& jukebox, const MusicState& view, float r);
std::int32_t draw_playlist_slot(Jukebox& jukebox, const MusicState& view);
void play_playlist_slot(Jukebox& jukebox, MusicPort& port, std::int32_t slot);
void history_push(Jukebox& jukebox, std::int32_t song);

bool tournament_has_theme(std::int32_t code);
bool play_tournament_theme(MusicPort& port, std::int32_t code);
std::int32_t resolve_music_mode(SongStates flags, std::int32_t setting);

void fight_music_step(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                      std::int32_t tournament, std::int32_t mode);
void play_mode_song(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                    std::int32_t mode);
std::int32_t chosen_song(Jukebox& jukebox, SongStates flags, const MusicState& view);
std::int32_t step_owned_song(Jukebox& jukebox, SongStates flags, const MusicState& view,
                             std::int32_t direction);
std::int32_t next_shuffled_song(Jukebox& jukebox, SongStates flags);
void music_skip(Jukebox& jukebox, MusicPort& port, SongStates flags, const MusicState& view,
                std::int32_t mode, std::int32_t direction);
void play_picked_song(Jukebox& jukebox, MusicPort& port, std::int32_t song);
void choose_playing_song(Jukebox& jukebox, const MusicPort& port, std::int32_t mode);

// The menu jukebox: sixteen of the 81 songs, five seconds apart.
void reset_song_order(Jukebox& jukebox);
void select_song(Jukebox& jukebox, MusicPort& port, std::int32_t key, float gain);
