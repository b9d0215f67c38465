/*
 * Keeps one movie's pictures in step with its sound and holds the current picture as RGBA. A state
 * takes the player with movie_try_begin, starts movies with movie_play, calls movie_advance on
 * each update and gives the player back with movie_close. The clock takes the sound's position
 * while the sound moves, and adds up dt once the sound is released or when there is none; the
 * clock then decides how many frames to decode.
 */
#include "audio/movie_player.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>

#include "audio/mpeg/mpeg_frame_convert.h"
#include "audio/music_streams.h"

namespace {

constexpr double paced_rate = 29.97; // for a stream whose header has no rate
constexpr double end_margin = 0.02;
constexpr double stall_limit = 1.0;
constexpr double last_stretch = 0.5;
constexpr double last_stretch_stall_limit = 0.25;

} // namespace

bool movie_try_begin(MoviePlayer& player)
{
    if (player.busy) {
        return false;
    }
    player.busy = true;
    player.failed = false;
    return true;
}

// Leaves busy alone, so a sequence can change movies without giving up the player. On failure the
// old pixels stay as they were.
void movie_play(MoviePlayer& player, Audio& audio, int index)
{
    if (player.audio_playing) {
        movie_audio_stop(audio);
    }
    movie_stream_close(player.stream);
    player.failed = false;
    player.audio_playing = false;
    player.audio_released = false;
    player.reached_end = false;
    player.index = index;
    player.stall = 0.0;
    player.clock = 0.0;
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < player.list.size();
    const std::string empty;
    const std::string& file = listed ? player.list[static_cast<std::size_t>(index)].file : empty;
    // A row with an empty file name leaves the bare data folder: no movie to open.
    const bool unnamed = !file.empty() && file.back() == '/';
    if (file.empty() || unnamed || !movie_stream_open(player.stream, file)) {
        SDL_Log("movie: can't play movie %d%s", index, unnamed ? ": its file name is empty" : "");
        player.failed = true;
        return;
    }
    // The picture of time 0 is ready at once.
    if (movie_stream_next_frame(player.stream)) {
        movie_update_image(player);
    }
    // The index is in range here: an unlisted one had an empty file and returned above.
    const MovieEntry& entry = player.list[static_cast<std::size_t>(index)];
    player.audio_playing = !entry.audio.empty() && movie_audio_start(audio, entry.audio);
}

void movie_close(MoviePlayer& player, Audio& audio)
{
    if (player.audio_playing) {
        movie_audio_stop(audio);
    }
    movie_stream_close(player.stream);
    player.index = -1;
    player.audio_playing = false;
    player.audio_released = false;
    player.reached_end = false;
    player.busy = false;
    player.failed = false;
    player.stall = 0.0;
    player.clock = 0.0;
}

void movie_advance(MoviePlayer& player, Audio& audio, double dt)
{
    if (player.index < 0 || player.failed) {
        return;
    }
    // Used when there is no sound to follow; otherwise the branches below replace it.
    double t = player.clock + dt;
    if (player.audio_playing && !player.audio_released) {
        double length = player.list[static_cast<std::size_t>(player.index)].seconds;
        double p = movie_audio_position(audio);
        // Near its end the sound lets go of the clock, which must not step back, hence the max.
        // With a length of 0, a position of 0 already releases it.
        if (p >= length - end_margin) {
            player.audio_released = true;
            t = std::max(player.clock, p);
        } else if (p > player.clock) {
            player.stall = 0.0;
            t = p;
        } else {
            // The picture waits for the sound, but not for ever.
            player.stall += dt;
            // With a length of 10 s, a sound stuck at 4 s is given up after 1 s without progress,
            // one stuck at 9.6 s after 0.25 s.
            player.audio_released =
                player.stall >= (p > length - last_stretch ? last_stretch_stall_limit : stall_limit);
            t = player.clock;
        }
    }
    player.clock = t;
    double rate = player.stream.frame_rate > 0.0 ? player.stream.frame_rate : paced_rate;
    // Frame n is due from n / rate. At 30 frames a second and t = 0.5 the target is frame 15, so
    // decoding goes on until 16 frames are counted.
    double target = std::floor(t * rate);
    bool decoded = false;
    // Frames on the way are dropped: only the last is converted.
    while (static_cast<double>(player.stream.frames_decoded) <= target) {
        if (!movie_stream_next_frame(player.stream)) {
            break;
        }
        decoded = true;
    }
    if (decoded) {
        movie_update_image(player);
    }
    // The last picture keeps its full time: 300 frames at 30 a second end at clock 10.
    if (player.stream.ended && rate * player.clock >= static_cast<double>(player.stream.frames_decoded)) {
        player.reached_end = true;
    }
}

bool movie_finished(const MoviePlayer& player)
{
    if (player.failed) {
        return true;
    }
    if (player.index < 0) {
        return false;
    }
    // Both must be over: a sound that outlasts the pictures holds the last one on screen.
    return player.reached_end && (!player.audio_playing || player.audio_released);
}

void movie_update_image(MoviePlayer& player)
{
    const MovieStream& stream = player.stream;
    if (stream.frame == nullptr) {
        return;
    }
    std::size_t size = static_cast<std::size_t>(stream.width) * stream.height * 4;
    if (player.pixels.size() != size) {
        player.pixels.assign(size, 0);
    }
    player.image_width = static_cast<std::int32_t>(stream.width);
    player.image_height = static_cast<std::int32_t>(stream.height);
    mpeg_frame_to_rgba(*stream.frame, player.pixels, static_cast<std::size_t>(stream.width) * 4);
    for (std::size_t i = 3; i < size; i += 4) {
        player.pixels[i] = 255;
    }
    ++player.generation;
    // Counted from 0, while frames_decoded is already one past this frame.
    player.shown_frame = stream.frames_decoded - 1;
}
