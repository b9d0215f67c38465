#pragma once

#include <cstdint>
#include <vector>

#include "audio/movie_entry.h"
#include "audio/movie_stream.h"

struct Audio;

// Plays one movie of the list at a time: decodes its pictures in step with a clock that
// follows its sound on stream 2 while that runs, and keeps the picture to show as RGBA.
struct MoviePlayer {
    std::vector<MovieEntry> list;
    bool busy = false;   // a movie state owns the player
    bool failed = false; // the last movie_play couldn't start its movie
    std::int32_t index = -1;
    MovieStream stream;
    bool audio_playing = false;
    bool audio_released = false; // the clock no longer follows the sound
    double stall = 0.0;          // seconds the sound hasn't moved past the clock
    double clock = 0.0;
    bool reached_end = false;
    std::int32_t attract_turn = 0;
    std::int32_t image_width = 0;
    std::int32_t image_height = 0;
    std::vector<std::uint8_t> pixels; // RGBA, rows top down, alpha 255
    std::int32_t shown_frame = 0;
    std::uint64_t generation = 0; // grows whenever pixels is rewritten
};

// False when busy; otherwise takes the player.
bool movie_try_begin(MoviePlayer& player);
// Starts movie index from clock 0; a movie that can't start is finished at once.
void movie_play(MoviePlayer& player, Audio& audio, int index);
void movie_close(MoviePlayer& player, Audio& audio);
void movie_advance(MoviePlayer& player, Audio& audio, double dt);
bool movie_finished(const MoviePlayer& player);
void movie_update_image(MoviePlayer& player);
