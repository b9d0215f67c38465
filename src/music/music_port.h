#pragma once

#include <cstdint>

struct Ui;

// What the music rules need of the audio: whether there is any, what plays, and a way to
// start a track. The game plays through the Ui's Audio; tests record the plays.
class MusicPort {
public:
    virtual ~MusicPort() = default;
    virtual bool has_audio() const = 0;
    virtual bool is_playing() const = 0;
    // -1 when nothing plays or there is no audio.
    virtual std::int32_t current_track() const = 0;
    virtual void play(std::int32_t track, bool looped, float gain) = 0;
    // Updates per second of the current state.
    virtual std::int32_t cadence() const = 0;
};
