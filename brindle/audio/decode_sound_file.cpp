#include "brindle/audio/decode_sound_file.h"

#include <SDL3/SDL.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "brindle/audio/mixer_format.h"

namespace {

constexpr std::string_view kRiffMagic = "RIFF";
constexpr std::string_view kOggMagic = "OggS";
// Frames libvorbisfile is asked for per read.
constexpr int kVorbisReadFrames = 4096;

const SDL_AudioSpec kMixerSpec{SDL_AUDIO_F32, kMixerChannels, kMixerRate};

bool fail(const std::string& path, std::string_view reason, std::string& error)
{
    error = "sound: can't decode " + path + ": " + std::string(reason);
    return false;
}

// Converts samples of any SDL format into the mixer's format.
bool convert(const SDL_AudioSpec& spec, const void* data, std::size_t bytes, DecodedSound& out,
             const std::string& path, std::string& error)
{
    if (bytes > static_cast<std::size_t>(SDL_MAX_SINT32))
        return fail(path, "the sound is too long", error);
    Uint8* converted = nullptr;
    int converted_bytes = 0;
    if (!SDL_ConvertAudioSamples(&spec, static_cast<const Uint8*>(data), static_cast<int>(bytes), &kMixerSpec,
                                 &converted, &converted_bytes))
        return fail(path, SDL_GetError(), error);
    const std::size_t count = static_cast<std::size_t>(converted_bytes) / sizeof(float);
    std::vector<float> samples(count - count % kMixerChannels);
    if (!samples.empty())
        std::memcpy(samples.data(), converted, samples.size() * sizeof(float));
    SDL_free(converted);
    out.samples = std::move(samples);
    return true;
}

bool decode_wav(const std::string& path, DecodedSound& out, std::string& error)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes))
        return fail(path, SDL_GetError(), error);
    const bool ok = convert(spec, data, bytes, out, path, error);
    SDL_free(data);
    return ok;
}

bool decode_vorbis(const std::string& path, DecodedSound& out, std::string& error)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return fail(path, "not a readable Ogg Vorbis stream", error);
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        ov_clear(&file);
        return fail(path, "the Ogg Vorbis stream has no usable format", error);
    }
    const int channels = info->channels;
    const long rate = info->rate;
    std::vector<float> interleaved;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, kVorbisReadFrames, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            ov_clear(&file);
            return fail(path, "the Ogg Vorbis stream is damaged", error);
        }
        const vorbis_info* now = ov_info(&file, section);
        if (now == nullptr || now->channels != channels || now->rate != rate) {
            ov_clear(&file);
            return fail(path, "the Ogg Vorbis stream changes its format part way", error);
        }
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c)
                interleaved.push_back(pcm[c][f]);
        }
    }
    ov_clear(&file);
    const SDL_AudioSpec spec{SDL_AUDIO_F32, channels, static_cast<int>(rate)};
    return convert(spec, interleaved.data(), interleaved.size() * sizeof(float), out, path, error);
}

} // namespace

bool decode_sound_file(const std::string& path, DecodedSound& out, std::string& error)
{
    std::array<char, 4> magic{};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return fail(path, "can't open the file", error);
        in.read(magic.data(), magic.size());
        if (in.gcount() != static_cast<std::streamsize>(magic.size()))
            return fail(path, "the file is too short", error);
    }
    const std::string_view head(magic.data(), magic.size());
    if (head == kRiffMagic)
        return decode_wav(path, out, error);
    if (head == kOggMagic)
        return decode_vorbis(path, out, error);
    return fail(path, "neither WAV nor Ogg Vorbis", error);
}
