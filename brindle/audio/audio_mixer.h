#pragma once

#include <cstdint>
#include <string>

// Handles of the mixer: a loaded sound and one of its voices (tracks).
using MixerAudio = std::int32_t; // 0: none
using MixerTrack = std::int32_t; // -1: none
inline constexpr MixerAudio kNoMixerAudio = 0;
inline constexpr MixerTrack kNoMixerTrack = -1;

// The small mixer the UI sounds play through: a fixed pool of voices with gain and
// loops over sounds decoded once at load time. Every call comes from the thread that
// owns the mixer; the mixing itself may run on another thread. Unknown handles are
// ignored (queries give false, kNoMixerAudio, 0).
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // A voice of the pool, or kNoMixerTrack when every voice is taken.
    virtual MixerTrack create_track() = 0;
    // Stops the voice and hands it back to the pool.
    virtual void destroy_track(MixerTrack track) = 0;

    // Decodes a file; kNoMixerAudio and a message in error on failure.
    virtual MixerAudio load_audio(const std::string& path, std::string& error) = 0;
    // Stops every voice playing the sound, then frees it.
    virtual void destroy_audio(MixerAudio audio) = 0;

    virtual bool track_playing(MixerTrack track) const = 0;
    // Stops at once, without a fade.
    virtual void stop_track(MixerTrack track) = 0;
    // Stops the voice and gives it the sound, from its start; false for an unknown
    // track or sound.
    virtual bool set_track_audio(MixerTrack track, MixerAudio audio) = 0;
    // Linear gain.
    virtual void set_track_gain(MixerTrack track, float gain) = 0;
    // Plays the voice's sound from its start; loops 0 plays it once, n > 0 plays it n
    // more times, negative loops for ever. False when the voice has no sound.
    virtual bool play_track(MixerTrack track, std::int32_t loops) = 0;

    virtual MixerAudio track_audio(MixerTrack track) const = 0;
    virtual float track_gain(MixerTrack track) const = 0;
};
