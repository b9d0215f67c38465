#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music/jukebox.h"
#include "music/music_port.h"

namespace music_test {

// Records the plays; a track "plays" until the test ends it.
class FakeMusicPort final : public MusicPort {
public:
    struct Play {
        std::int32_t track;
        bool looped;
        float gain;
    };
    bool audio = true;
    std::int32_t track = -1;
    std::int32_t rate = 60;
    std::vector<Play> plays;

    bool has_audio() const override { return audio; }
    bool is_playing() const override { return audio && track >= 0; }
    std::int32_t current_track() const override { return audio ? track : -1; }
    void play(std::int32_t t, bool looped, float gain) override
    {
        plays.push_back({t, looped, gain});
        if (audio)
            track = t;
    }
    std::int32_t cadence() const override { return rate; }
    void end_song() { track = -1; }
};

// Text of an 81-song table: song i has wave 100 + i, title "Song i", artist "Artist i".
std::string songs_table_text(int count);
// A jukebox holding that table.
Jukebox jukebox_with_songs();
// Runs the model script; its output's first line.
std::string run_music_model(const std::vector<std::string>& args);

} // namespace music_test
