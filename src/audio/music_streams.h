#pragma once

#include <string>

struct Audio;

// Streamed music on streams 0 and 1 and movie sound on stream 2. The "audio reader" thread
// converts each open WAV to 48 kHz stereo float and keeps about a second of it in the
// stream's ring, which the mixer drains.

// At audio_start: the three converters, and the reader thread when stream_music is set.
void music_start_reader(Audio& audio);
// At audio_stop: the thread stopped and joined, the files closed, the converters freed.
void music_stop_reader(Audio& audio);
// One pass of the reader over the three streams (the thread runs it every 10 ms).
void music_fill_streams(Audio& audio);
// Opens the WAV on the stream and posts its start; false when it can't be streamed.
bool music_open_stream(Audio& audio, int stream, const std::string& path, bool looped, int track, float gain,
                       float fade_in);
// Fades the current music out and the track in over fade seconds.
void music_play(Audio& audio, int track, bool looped, float fraction, float fade);
void music_stop(Audio& audio, float fade);
void audio_set_music_volume(Audio& audio, int step, float fraction);
// 0 pauses the current music, 1 resumes it, another mode toggles.
void music_pause(Audio& audio, int mode);
// -1 when no music plays, also once a track has ended by itself.
int music_current_track(const Audio& audio);
bool music_is_playing(const Audio& audio);
bool movie_audio_start(Audio& audio, const std::string& path);
void movie_audio_stop(Audio& audio);
// Seconds played of the movie's sound: the movie clock.
double movie_audio_position(const Audio& audio);
