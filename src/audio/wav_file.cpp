/*
 * Reads WAV files into 16-bit samples and builds the bytes of one in memory. A read opens the path
 * as a stream, walks the RIFF chunks to fill a WavInfo, then loads the sound in one block and
 * converts it sample by sample. The conversion has no format checks of its own: it relies on the
 * header walk having settled the format, the bit depth and a matching block_align.
 */
#include "audio/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "sexp/regular_file.h"

namespace {

constexpr std::uint32_t kExtensible = 0xFFFE;
constexpr std::uint32_t kAnySize = 0xFFFFFFFF;
// Real files hold a handful of chunks before their sound; a walk past this many is a
// damaged or hostile file, not worth seeking through.
constexpr int kMostChunks = 64;

struct WavFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::uint32_t u16_at(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t u32_at(const unsigned char* p)
{
    return u16_at(p) | u16_at(p + 2) << 16;
}

bool read_at(std::FILE* file, std::int64_t offset, unsigned char* out, std::size_t bytes)
{
    // A short read counts as failure. On success the stream stands just past the bytes read, which
    // the extension read in read_wav_header depends on.
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(out, 1, bytes, file) == bytes;
}

bool accepted(const WavInfo& info)
{
    const bool pcm =
        info.format == 1 && (info.bits == 8 || info.bits == 16 || info.bits == 24 || info.bits == 32);
    const bool floats = info.format == 3 && info.bits == 32;
    // block_align must agree with the rest, since frames are counted with it but samples are
    // stepped by bits: 2 channels of 16 bits need 4.
    return (pcm || floats) && (info.channels == 1 || info.channels == 2) && info.rate > 0 &&
           info.block_align == info.channels * info.bits / 8;
}

std::int16_t top_bytes(const unsigned char* p, int bytes)
{
    // Keeps the two most significant bytes of a little-endian sample and drops the rest without
    // rounding: a 24-bit one gives p[1] and p[2]. Needs at least two bytes.
    return std::int16_t(std::uint16_t(p[bytes - 2] | p[bytes - 1] << 8));
}

std::int16_t float_sample(const unsigned char* p)
{
    const std::uint32_t bits = u32_at(p);
    float x = 0.0f;
    std::memcpy(&x, &bits, sizeof x);
    // Clamped first, as larger values would not fit 16 bits. The scale is symmetric: -1.0 gives
    // -32767, and 0.5 gives 16383.5, rounded away from zero to 16384.
    if (x < -1.0f)
        return -32767;
    if (x > 1.0f)
        return 32767;
    // The product in double is exact; in float it can round up to a half first and then away.
    return std::int16_t(std::lround(double(x) * 32767.0));
}

} // namespace

bool read_wav_header(std::FILE* file, WavInfo& info)
{
    unsigned char head[12];
    if (!read_at(file, 0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const std::int64_t file_size = std::ftell(file);
    bool format_seen = false;
    bool walked_to_data = false;
    if (file_size >= 20) {
        int chunks = 0;
        for (std::int64_t offset = 12; offset + 7 < file_size && chunks < kMostChunks; ++chunks) {
            unsigned char chunk[8];
            if (!read_at(file, offset, chunk, sizeof chunk))
                return false;
            const std::uint32_t size = u32_at(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                unsigned char fmt[16];
                if (!read_at(file, offset + 8, fmt, sizeof fmt))
                    return false;
                info.format = std::int32_t(u16_at(fmt));
                info.channels = std::int32_t(u16_at(fmt + 2));
                info.rate = std::int32_t(u32_at(fmt + 4));
                info.block_align = std::int32_t(u16_at(fmt + 12));
                info.bits = std::int32_t(u16_at(fmt + 14));
                unsigned char extension[10];
                // Reads on from the 16 bytes just taken, so extension + 8 is byte 24 of the chunk,
                // where the real format tag sits.
                if (u16_at(fmt) == kExtensible && size >= 40 &&
                    std::fread(extension, 1, sizeof extension, file) == sizeof extension)
                    info.format = std::int32_t(u16_at(extension + 8));
                format_seen = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                info.data_offset = offset + 8;
                // A size of 0, of all ones or past the end of the file means the sound runs to the
                // end: in a 1000-byte file with data_offset 44, a size of 2000 becomes 956.
                const bool whole_rest = size == 0 || size == kAnySize || info.data_offset + size > file_size;
                info.data_size = whole_rest ? file_size - info.data_offset : std::int64_t(size);
                // Data ahead of the format can't be judged yet, so the walk goes on and the check
                // after the loop decides.
                if (format_seen) {
                    if (!accepted(info))
                        return false;
                    walked_to_data = true;
                    break;
                }
            }
            // Chunks are padded to an even length: one of size 5 at offset 12 puts the next at 26.
            // The 64-bit sum can't wrap on a huge size.
            offset += 8 + std::int64_t(size) + (size % 2);
        }
    }
    if (!walked_to_data && (!format_seen || !accepted(info)))
        return false;
    // data_offset is still its initial 0 when no data chunk turned up, so info must come in fresh.
    if (info.data_offset <= 0 || (info.channels != 1 && info.channels != 2) || info.rate <= 0)
        return false;
    return info.channels * info.bits / 8 == info.block_align;
}

std::FILE* open_regular_stream(const std::string& path, std::string& error)
{
    error.clear();
    RegularFileResult why = RegularFileResult::ok;
    const int fd = open_regular_file(path, why);
    if (fd < 0) {
        if (why == RegularFileResult::not_regular)
            error = "not a regular file";
        return nullptr;
    }
    // A regular file never blocks; the flag only mattered while it could have been a FIFO.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples,
                      std::string& error)
{
    std::unique_ptr<std::FILE, WavFileCloser> file(open_regular_stream(path, error));
    if (file == nullptr || !read_wav_header(file.get(), info))
        return false;
    if (info.data_size > kWavDataBytesMax) {
        error = "its sound is larger than " + std::to_string(kWavDataBytesMax) + " bytes";
        return false;
    }
    std::vector<unsigned char> data(std::size_t(info.data_size), 0);
    std::size_t got = 0;
    if (std::fseek(file.get(), long(info.data_offset), SEEK_SET) == 0)
        got = std::fread(data.data(), 1, data.size(), file.get());
    // Counts what was really read, in whole frames: 1003 bytes at 4 a frame give 250, and the last
    // 3 are dropped. The header check keeps block_align above 0.
    const std::size_t frames = got / std::size_t(info.block_align);
    samples.assign(frames * std::size_t(info.channels), 0);
    const int bytes = info.bits / 8;
    const unsigned char* p = data.data();
    for (std::int16_t& s : samples) {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
        // 32512; wider PCM is signed already.
        if (info.format == 3)
            s = float_sample(p);
        else if (bytes == 1)
            s = std::int16_t((int(p[0]) - 128) * 256);
        else
            s = top_bytes(p, bytes);
        p += bytes;
    }
    return true;
}

bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples)
{
    std::string error;
    return read_wav_samples(path, info, samples, error);
}

namespace {

void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string wav_file_bytes(std::string_view data, int channels, int rate, int bits, bool floats)
{
    constexpr std::uint32_t kFormatPcm = 1;
    constexpr std::uint32_t kFormatFloat = 3;
    const int align = channels * bits / 8;
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 44 of header less 8 is 36.
    put_le(out, std::uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);
    put_le(out, floats ? kFormatFloat : kFormatPcm, 2);
    put_le(out, std::uint32_t(channels), 2);
    put_le(out, std::uint32_t(rate), 4);
    put_le(out, std::uint32_t(rate * align), 4);
    put_le(out, std::uint32_t(align), 2);
    put_le(out, std::uint32_t(bits), 2);
    out += "data";
    put_le(out, std::uint32_t(data.size()), 4);
    out.append(data);
    return out;
}
