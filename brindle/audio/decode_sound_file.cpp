/*
 * Reads a whole sound file into memory, picks a decoder by the first four bytes and ends both
 * paths in convert, which resamples to the mixer's format and is the one place that fills the
 * caller's sound. Limits apply in stages: file size at the read, then chunk lengths for WAV, the
 * sample rate, decoded frames for Vorbis, and last the resampled length. The decoders only view
 * the bytes, so the string in decode_sound_file has to outlive them. Failures go through
 * decode_failed, whose false is passed straight up.
 */
#include "brindle/audio/decode_sound_file.h"

#include <SDL3/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "brindle/audio/mixer_format.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::string_view kRiffMagic = "RIFF";
constexpr std::string_view kOggMagic = "OggS";
// Frames libvorbisfile is asked for per read.
constexpr int kVorbisReadFrames = 4096;

const SDL_AudioSpec kMixerSpec{SDL_AUDIO_F32, kMixerChannels, kMixerRate};

// Declared ahead of its definition because rate_usable calls it.
bool decode_failed(const std::string& path, std::string_view reason, std::string& error);

// A rate this low is no sound of ours, and resampling it to the mixer's rate would
// blow a tiny file up into hundreds of megabytes.
bool rate_usable(const std::string& path, long rate, std::string& error)
{
    if (rate >= kMinSoundRate)
        return true;
    return decode_failed(path,
                         "a sample rate of " + std::to_string(rate) + " Hz, below " +
                             std::to_string(kMinSoundRate) + " Hz",
                         error);
}

// The bytes a file read whole from memory: what libvorbisfile reads through.
struct MemoryStream {
    std::string_view bytes;
    // Stays within 0..bytes.size(): memory_read advances it only by what it copied and memory_seek
    // refuses targets outside. The subtraction in memory_read relies on this, as it would wrap
    // otherwise.
    std::size_t at = 0;
};

// Works like fread and returns whole items, not bytes. With 10 bytes left, size 4 and count 5 it
// copies 2 items, moves on by 8 and returns 2; with nothing left it returns 0.
std::size_t memory_read(void* into, std::size_t size, std::size_t count, void* source)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(source);
    if (size == 0)
        return 0;
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
    std::memcpy(into, stream.bytes.data() + stream.at, items * size);
    stream.at += items * size;
    return items;
}

// Works like fseek: 0 on success, -1 with the position unchanged when the target lies before the
// start or past the end. The end itself is a valid target, since libvorbisfile seeks there to
// learn the stream's length.
int memory_seek(void* source, ogg_int64_t offset, int whence)
{
    MemoryStream& stream = *static_cast<MemoryStream*>(source);
    const std::int64_t base = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? static_cast<std::int64_t>(stream.at)
                                                   : static_cast<std::int64_t>(stream.bytes.size());
    const std::int64_t to = base + offset;
    if (to < 0 || to > static_cast<std::int64_t>(stream.bytes.size()))
        return -1;
    stream.at = static_cast<std::size_t>(to);
    return 0;
}

long memory_tell(void* source)
{
    // The limit on the file's size keeps this value within long even where long has 32 bits.
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// The result is always false, so a caller can set the message and leave in one return statement.
bool decode_failed(const std::string& path, std::string_view reason, std::string& error)
{
    error = "sound: can't decode " + path + ": " + std::string(reason);
    return false;
}

// Converts samples of any SDL format into the mixer's format.
bool convert(const SDL_AudioSpec& spec, const void* data, std::size_t bytes, DecodedSound& out,
             const std::string& path, std::string& error)
{
    // SDL takes the length as an int, so a larger count could not be passed on.
    if (bytes > static_cast<std::size_t>(SDL_MAX_SINT32))
        return decode_failed(path, "the sound is too long", error);
    // Bounds what the resampled sound takes before anything is converted.
    const std::size_t frame_bytes = static_cast<std::size_t>(SDL_AUDIO_FRAMESIZE(spec));
    const std::uint64_t frames = frame_bytes == 0 ? 0 : bytes / frame_bytes;
    // The rate test comes first and so also keeps zero out of the division. The product is taken
    // in 64 bits because it can pass 32. At 1000 Hz, 600000 frames become 28800000, exactly the
    // limit, and pass; one frame more gives 28800048 and is refused.
    if (spec.freq < kMinSoundRate ||
        frames * static_cast<std::uint64_t>(kMixerRate) / static_cast<std::uint64_t>(spec.freq) >
            kMaxSoundFrames)
        return decode_failed(path, "the sound is too long", error);
    Uint8* converted = nullptr;
    int converted_bytes = 0;
    if (!SDL_ConvertAudioSamples(&spec, static_cast<const Uint8*>(data), static_cast<int>(bytes), &kMixerSpec,
                                 &converted, &converted_bytes))
        return decode_failed(path, SDL_GetError(), error);
    // Cuts the result down to whole frames: 7 floats would keep 6, so the mixer never meets half a
    // frame.
    const std::size_t count = static_cast<std::size_t>(converted_bytes) / sizeof(float);
    std::vector<float> samples(count - count % kMixerChannels);
    if (!samples.empty())
        std::memcpy(samples.data(), converted, samples.size() * sizeof(float));
    // SDL allocated this buffer, so it goes back through SDL_free once the samples are copied. out
    // is set only after that, when nothing can fail any more.
    SDL_free(converted);
    out.samples = std::move(samples);
    return true;
}

std::uint32_t read_le32(std::string_view bytes, std::size_t at)
{
    // Starts at the highest byte and shifts down to the lowest, so the bytes 10 27 00 00 (hex)
    // give 0x2710, or 10000. The cast to unsigned char stops bytes from 0x80 up being
    // sign-extended. The caller makes sure that four bytes are there.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// SDL's reader allocates what a chunk's header claims before it reads the chunk, so a
// few bytes claiming 4 GiB would cost 4 GiB: every chunk must lie inside the file.
bool chunks_inside(std::string_view file)
{
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    if (file.size() < kRiffHeader || file.substr(8, 4) != "WAVE")
        return true; // not a WAVE file: SDL's own refusal names it
    // The condition guarantees a full chunk header, so the length can be read and the subtraction
    // below can't wrap. Fewer than 8 bytes left over at the end are ignored.
    for (std::size_t at = kRiffHeader; at + kChunkHeader <= file.size();) {
        const std::uint64_t length = read_le32(file, at + 4);
        if (length > file.size() - at - kChunkHeader)
            return false;
        // Chunks are padded to an even length. One at 12 with length 5 is followed by the next at
        // 12 + 8 + 5 + 1 = 26. If the last chunk lacks its pad byte, at ends one past the file and
        // the loop stops.
        at += kChunkHeader + std::size_t(length) + std::size_t(length & 1);
    }
    return true;
}

bool decode_wav(const std::string& path, std::string_view file, DecodedSound& out, std::string& error)
{
    if (!chunks_inside(file))
        return decode_failed(path, "a chunk runs past the end of the file", error);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The stream reads the file's bytes in place. The true passed below has SDL close it whether
    // or not the load succeeds.
    SDL_IOStream* stream = SDL_IOFromConstMem(file.data(), file.size());
    if (stream == nullptr || !SDL_LoadWAV_IO(stream, true, &spec, &data, &bytes))
        return decode_failed(path, SDL_GetError(), error);
    // From here data is SDL's allocation, and each way out has to free it.
    if (!rate_usable(path, spec.freq, error)) {
        SDL_free(data);
        return false;
    }
    const bool ok = convert(spec, data, bytes, out, path, error);
    SDL_free(data);
    return ok;
}

bool decode_vorbis(const std::string& path, std::string_view bytes, DecodedSound& out, std::string& error)
{
    MemoryStream stream{bytes, 0};
    // The null entry is the close callback: ov_clear has nothing to close, as the bytes belong to
    // the caller.
    const ov_callbacks callbacks{memory_read, memory_seek, nullptr, memory_tell};
    OggVorbis_File file;
    // A failed open needs no ov_clear; after a successful one, every return has to call it first.
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0)
        return decode_failed(path, "not a readable Ogg Vorbis stream", error);
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        ov_clear(&file);
        return decode_failed(path, "the Ogg Vorbis stream has no usable format", error);
    }
    // Copied out of info because they are compared with each later section and are still needed
    // after ov_clear.
    const int channels = info->channels;
    const long rate = info->rate;
    if (!rate_usable(path, rate, error)) {
        ov_clear(&file);
        return false;
    }
    std::vector<float> interleaved;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Gives the frames decoded, often fewer than asked for: 0 is the end of the stream and a
        // negative number an error. pcm then points at one array per channel, owned by the
        // decoder.
        const long frames = ov_read_float(&file, &pcm, kVorbisReadFrames, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            ov_clear(&file);
            return decode_failed(path, "the Ogg Vorbis stream is damaged", error);
        }
        // An Ogg file may chain several streams, each with its own channels and rate. The samples
        // end up in one buffer under one spec, so a differing section can't be appended.
        const vorbis_info* now = ov_info(&file, section);
        if (now == nullptr || now->channels != channels || now->rate != rate) {
            ov_clear(&file);
            return decode_failed(path, "the Ogg Vorbis stream changes its format part way", error);
        }
        // Counts frames at the source rate, so a small file that decodes to a huge one stops
        // growing here. The resampled length is checked later, in convert.
        if (interleaved.size() / static_cast<std::size_t>(channels) > kMaxSoundFrames) {
            ov_clear(&file);
            return decode_failed(path, "the sound is too long", error);
        }
        // Turns one array per channel into frames: for stereo the order is left 0, right 0, left
        // 1, right 1.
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
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, kMaxSoundFileBytes, bytes);
    if (read == RegularFileResult::cannot_open)
        return decode_failed(path, "can't open the file", error);
    if (read == RegularFileResult::not_regular)
        return decode_failed(path, "not a regular file", error);
    if (read == RegularFileResult::too_large)
        return decode_failed(path, "larger than " + std::to_string(kMaxSoundFileBytes) + " bytes", error);
    if (read != RegularFileResult::ok)
        return decode_failed(path, "can't read the file", error);
    // Covers the empty file too, and makes sure that head below really holds four bytes.
    if (bytes.size() < 4)
        return decode_failed(path, "the file is too short", error);
    const std::string_view head = std::string_view(bytes).substr(0, 4);
    if (head == kRiffMagic)
        return decode_wav(path, bytes, out, error);
    if (head == kOggMagic)
        return decode_vorbis(path, bytes, out, error);
    return decode_failed(path, "neither WAV nor Ogg Vorbis", error);
}
