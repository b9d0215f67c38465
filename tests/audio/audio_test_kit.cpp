/*
 * Builds the sounds, banks, WAV bytes and mixer commands that the audio tests feed to the engine,
 * and reads back what comes out. Cues from make_cue go into a bank that reaches the mixer either
 * directly through install_bank or as a ring command through post_bank. In both cases owned_banks
 * keeps the bank alive, while the slots hold plain pointers. LogCapture takes over SDL's log
 * output for its lifetime.
 */
#include "audio_test_kit.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "audio/audio_mix.h"
#include "audio/audio_ring.h"
#include "audio/wav_file.h"
#include "support/test_support.h"

namespace audio_test {

SoundCue make_cue(std::vector<std::int16_t> samples, int channels, bool is3d, int voices)
{
    SoundCue cue;
    cue.channels = channels;
    // Channels must not be 0. Four samples in stereo make 2 frames.
    cue.frames = std::int32_t(samples.size()) / channels;
    cue.samples = std::move(samples);
    cue.has_wave = cue.frames > 0 ? 1 : 0;
    cue.is3d = is3d ? 1 : 0;
    cue.mix_voices.resize(std::size_t(voices));
    cue.voices.resize(std::size_t(voices));
    // Atomics can't be copied or moved, so this vector can't be resized like the two above; it is
    // built at its full size and moved in whole.
    cue.done_tags = std::vector<std::atomic<std::int32_t>>(std::size_t(voices));
    return cue;
}

// Writes the mixer's table directly, with no synchronisation, so the mixer must not be running
// meanwhile. The returned reference survives growth of owned_banks, since the bank has its own
// allocation.
SoundBank& install_bank(Audio& audio, int slot, std::vector<SoundCue> cues)
{
    auto bank = std::make_unique<SoundBank>();
    bank->cues = std::move(cues);
    bank->active = 1;
    SoundBank& b = *bank;
    audio.owned_banks.push_back(std::move(bank));
    audio.banks[std::size_t(slot)] = &b;
    audio.mix_banks[std::size_t(slot)] = &b;
    return b;
}

// Leaves the mixer's table and the active flag alone; the command carries the pointer. The bank is
// stored in owned_banks before the post, so the pointer is already backed by an owner when the
// mixer sees it.
SoundBank& post_bank(Audio& audio, std::vector<SoundCue> cues)
{
    auto bank = std::make_unique<SoundBank>();
    bank->cues = std::move(cues);
    SoundBank& b = *bank;
    audio.owned_banks.push_back(std::move(bank));
    audio.banks[0] = &b;
    AudioCommand install = command(kInstallBank, 0);
    install.bank = &b;
    audio_post_command(audio, install);
    return b;
}

// The peak must not exceed 32767, or the conversion to 16 bits would wrap.
std::vector<std::int16_t> sine_tone(std::size_t frames, double hz, double peak)
{
    std::vector<std::int16_t> tone(frames);
    for (std::size_t i = 0; i < frames; ++i)
        tone[i] =
            std::int16_t(std::lround(peak * std::sin(2.0 * std::numbers::pi * hz * double(i) / 48000.0)));
    return tone;
}

// The lowest byte goes first: 0x1234 in two bytes becomes 0x34, 0x12.
void put_le(std::string& s, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

std::string wav_file(const std::string& data, int channels, int rate, int bits, bool floats)
{
    return wav_file_bytes(data, channels, rate, bits, floats);
}

std::string tone_wav(int frames, int rate, int channels, int bits, bool floats, double level)
{
    std::string data;
    for (int f = 0; f < frames; ++f) {
        const double x = level * std::sin(2.0 * std::numbers::pi * 1000.0 * f / rate);
        for (int c = 0; c < channels; ++c) {
            if (floats) {
                const float v = float(x);
                std::uint32_t u = 0;
                std::memcpy(&u, &v, 4);
                put_le(data, u, 4);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so full scale runs from 1 to
                // 255.
                put_le(data, std::uint32_t(std::lround(x * 127.0) + 128), 1);
            } else {
                // Computed at 16 bits and shifted up for wider formats: 16384 becomes 4194304 in
                // 24 bits. Bits must be at least 16 here, or the shift count would be negative.
                put_le(data, std::uint32_t(std::int32_t(std::lround(x * 32767.0)) << (bits - 16)), bits / 8);
            }
        }
    }
    return wav_file(data, channels, rate, bits, floats);
}

std::vector<float> read_floats(const std::string& path)
{
    const std::string bytes = qt_test::read_file(path);
    // A trailing part of a float is dropped: 10 bytes give 2 floats.
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

std::unique_ptr<Audio> quiet_free_audio()
{
    auto audio = std::make_unique<Audio>();
    audio->volume_curve.fill(0);
    reverb_init(audio->reverb);
    return audio;
}

// Only fills in the command; the caller hands it to audio_post_command.
AudioCommand command(std::uint8_t kind, int slot, int cue, int voice, int value)
{
    AudioCommand c;
    c.kind = kind;
    c.slot = slot;
    c.cue = cue;
    c.voice = voice;
    c.value = value;
    return c;
}

std::vector<float> mix(Audio& audio, int frames)
{
    std::vector<float> out(std::size_t(2 * frames));
    audio_mix(audio, out.data(), frames);
    return out;
}

// SDL keeps a pointer to this object, so it must stay in place until the destructor. Captures may
// nest if they end in reverse order.
LogCapture::LogCapture()
{
    SDL_GetLogOutputFunction(&previous_, &previous_data_);
    SDL_SetLogOutputFunction(output, this);
}

LogCapture::~LogCapture()
{
    SDL_SetLogOutputFunction(previous_, previous_data_);
}

// The swap empties the store, so the next call returns only later lines.
std::vector<std::string> LogCapture::take()
{
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

bool LogCapture::has_line_starting(const std::string& prefix) const
{
    for (const std::string& line : lines_) {
        if (line.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// The previous output function isn't called, so captured lines don't reach it.
void SDLCALL LogCapture::output(void* userdata, int category, SDL_LogPriority priority, const char* message)
{
    (void)category;
    (void)priority;
    static_cast<LogCapture*>(userdata)->lines_.emplace_back(message);
}

} // namespace audio_test
