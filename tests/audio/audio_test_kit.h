#pragma once

#include <SDL3/SDL_log.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"

namespace audio_test {

// A cue of the given samples (interleaved when stereo), with its voices at their created state.
SoundCue make_cue(std::vector<std::int16_t> samples, int channels, bool is3d, int voices);
// A bank of the cues, owned by the Audio and installed straight into game and mixer slot.
SoundBank& install_bank(Audio& audio, int slot, std::vector<SoundCue> cues);
// A bank of the cues, owned by the Audio and posted to the mixer with kInstallBank into
// game slot 0, as the game installs one while the mixer runs.
SoundBank& post_bank(Audio& audio, std::vector<SoundCue> cues);
// frames of a mono sine at 48 kHz: frequency hz and peak (of 32767).
std::vector<std::int16_t> sine_tone(std::size_t frames, double hz, double peak);
// A mixer-ready Audio without SDL: its volume curve at 0 mB so a bank plays at level 1.
std::unique_ptr<Audio> quiet_free_audio();
// v little-endian in the given number of bytes, appended to s.
void put_le(std::string& s, std::uint32_t v, int bytes);
// A WAV file of the sample bytes: PCM of the given bits, or 32-bit floats.
std::string wav_file(const std::string& data, int channels, int rate, int bits = 16, bool floats = false);
// A 1 kHz tone at the level as a WAV of the given layout.
std::string tone_wav(int frames, int rate, int channels, int bits, bool floats = false, double level = 0.5);
// The 32-bit floats of a raw output file.
std::vector<float> read_floats(const std::string& path);
// Posts a command built from a default one.
AudioCommand command(std::uint8_t kind, int slot = 0, int cue = 0, int voice = 0, int value = 0);
// The stereo frames mixed in one call.
std::vector<float> mix(Audio& audio, int frames);

// Collects SDL log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> take();
    bool has_line_starting(const std::string& prefix) const;

private:
    SDL_LogOutputFunction previous_ = nullptr;
    void* previous_data_ = nullptr;
    std::vector<std::string> lines_;
    static void SDLCALL output(void* userdata, int category, SDL_LogPriority priority, const char* message);
};

} // namespace audio_test
