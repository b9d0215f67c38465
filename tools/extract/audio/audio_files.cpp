/*
 * Writes PCM16 WAV files and reads the chunk structure and cue markers of existing ones. The
 * writer builds its 44-byte header in memory and puts the sample bytes after it. On the reading
 * side, list_riff_chunks records where chunks lie without trusting their sizes, find_riff_chunk
 * picks one, and read_wav_markers joins cue points to their labels by id. Whoever reads chunk data
 * has to check it against the buffer, as the list may hold a chunk that claims more than is there.
 */
#include "extract/audio/audio_files.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// write_wav_file passes the sample memory on as bytes, which matches the file's byte order only on
// a little-endian machine.
static_assert(std::endian::native == std::endian::little, "samples are written as stored in memory");

constexpr std::size_t kWavHeaderBytes = 44;
constexpr std::size_t kRiffChunkHeaderBytes = 8;
constexpr std::size_t kRiffListMinBytes = 20; // "RIFF", size, form type and one chunk header
constexpr std::uint64_t kCuePointBytes = 24;

// Closes the file on the early returns, where the result is already a failure and the close status
// no longer matters.
struct AudioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using AudioFileHandle = std::unique_ptr<std::FILE, AudioFileCloser>;

void audio_files_put_u16(std::uint8_t* out, std::uint32_t value)
{
    out[0] = std::uint8_t(value);
    out[1] = std::uint8_t(value >> 8);
}

void audio_files_put_u32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t audio_files_u32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Closes the stream and says whether everything reached the file.
bool audio_files_close(AudioFileHandle file)
{
    // release keeps the deleter from closing the file a second time. Buffered data may only be
    // written out here, so a full disk can first show up as a failed close.
    return std::fclose(file.release()) == 0;
}

} // namespace

bool write_wav_file(const std::string& path, std::uint32_t rate, std::uint32_t channels,
                    std::span<const std::int16_t> samples)
{
    // The samples in memory are their little-endian bytes (see the assert above).
    return write_wav_file_bytes(path, rate, channels,
                                {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2});
}

bool write_wav_file_bytes(const std::string& path, std::uint32_t rate, std::uint32_t channels,
                          std::span<const std::uint8_t> sample_bytes)
{
    const std::uint32_t data_bytes = std::uint32_t(sample_bytes.size());
    std::uint8_t header[kWavHeaderBytes];
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36 bytes plus the data. Four stereo
    // frames are 16 data bytes, so 52 is stored and the file is 60 bytes long.
    audio_files_put_u32(header + 4, data_bytes + 36);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    audio_files_put_u32(header + 16, 16);
    audio_files_put_u16(header + 20, 1);
    audio_files_put_u16(header + 22, channels);
    audio_files_put_u32(header + 24, rate);
    // Bytes per second, then bytes per frame, at two bytes a sample: 44100 Hz stereo gives 176400
    // and 4.
    audio_files_put_u32(header + 28, rate * channels * 2);
    audio_files_put_u16(header + 32, channels * 2);
    audio_files_put_u16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    audio_files_put_u32(header + 40, data_bytes);

    AudioFileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    if (std::fwrite(header, 1, sizeof header, file.get()) != sizeof header)
        return false;
    // An empty span may have a null pointer, so the write is skipped and the file is a header
    // alone.
    if (!sample_bytes.empty() &&
        std::fwrite(sample_bytes.data(), 1, sample_bytes.size(), file.get()) != sample_bytes.size())
        return false;
    return audio_files_close(std::move(file));
}

std::vector<RiffChunk> list_riff_chunks(const std::uint8_t* bytes, std::size_t length)
{
    std::vector<RiffChunk> chunks;
    if (length < kRiffListMinBytes)
        return chunks;
    // Skips "RIFF", the size and the form type. The minimum length above guarantees one chunk
    // header after them.
    std::uint64_t position = 12;
    // position must not exceed length here, because the unsigned subtraction would wrap to a huge
    // value; the break at the end of the loop keeps that true.
    while (length - position >= kRiffChunkHeaderBytes) {
        RiffChunk chunk;
        chunk.id.assign(reinterpret_cast<const char*>(bytes + position), 4);
        chunk.data_offset = position + kRiffChunkHeaderBytes;
        chunk.size = audio_files_u32(bytes + position + 4);
        chunks.push_back(chunk);
        // Chunk data is padded to an even length: size 5 advances 8 + 6 = 14 bytes. Widening first
        // keeps size 0xFFFFFFFF from wrapping to 0, and even an empty chunk advances by 8, so the
        // walk ends.
        position += kRiffChunkHeaderBytes + ((std::uint64_t(chunk.size) + 1) & ~std::uint64_t(1));
        if (position > length)
            break;
    }
    return chunks;
}

std::optional<RiffChunk> find_riff_chunk(const std::vector<RiffChunk>& chunks, std::string_view id)
{
    if (id.size() != 4)
        return std::nullopt;
    // With duplicate ids the first in file order wins.
    for (const RiffChunk& chunk : chunks)
        if (chunk.id == id)
            return chunk;
    return std::nullopt;
}

std::string read_wav_markers(std::span<const std::uint8_t> file, const std::vector<RiffChunk>& chunks,
                             bool* too_long)
{
    if (too_long != nullptr)
        *too_long = false;
    const std::optional<RiffChunk> cue = find_riff_chunk(chunks, "cue ");
    if (!cue)
        return {};
    const std::uint64_t length = file.size();

    std::map<std::uint32_t, std::string> labels;
    if (const std::optional<RiffChunk> list = find_riff_chunk(chunks, "LIST")) {
        const std::uint64_t begin = list->data_offset;
        const std::uint64_t end = begin + list->size;
        // Subchunks start after the four-byte list type, which isn't checked. The smallest useful
        // list is that type plus an 8-byte header and a label's 4-byte id, hence the 16 below.
        std::uint64_t p = begin + 4;
        if (end >= begin + 16) {
            // Bounded by both the list's declared end and the real file, since the declared size
            // may run past it.
            while (p + 12 <= end && p + 12 <= length) {
                const std::uint32_t size = audio_files_u32(file.data() + p + 4);
                if (std::memcmp(file.data() + p, "labl", 4) == 0 && p + 8 + size <= length) {
                    const std::uint32_t id = audio_files_u32(file.data() + p + 8);
                    const char* text = reinterpret_cast<const char*>(file.data() + p + 12);
                    // A labl payload is the cue id and then the text, which may end early at a
                    // NUL. Size 9 holds the id and "loop" with its NUL, and the next subchunk
                    // starts 8 + 10 bytes on. A size below 4 leaves an empty label.
                    const std::size_t most = size < 4 ? 0 : size - 4;
                    // A later label for the same id replaces the earlier one.
                    labels[id] = std::string(text, strnlen(text, most));
                }
                p += 8 + ((std::uint64_t(size) + 1) & ~std::uint64_t(1));
            }
        }
    }

    std::string out = "\n  (markers";
    const std::uint64_t q = cue->data_offset;
    // A cue chunk cut off before its count reads as having no points, which still yields an empty
    // markers form.
    const std::uint32_t count = q + 4 <= length ? audio_files_u32(file.data() + q) : 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t point = q + 4 + kCuePointBytes * i;
        // The declared count may be larger than the file holds; the points that fit are kept.
        if (point + kCuePointBytes > length)
            break;
        // The id is the point's first field and the sample offset its last, at byte 20.
        out += " (marker (id " + std::to_string(audio_files_u32(file.data() + point)) + ") (frame " +
               std::to_string(audio_files_u32(file.data() + point + 20)) + ")";
        const auto label = labels.find(audio_files_u32(file.data() + point));
        if (label != labels.end())
            out += " (label " + bsexp::sexp_quote_string(label->second) + ")";
        out += ")";
        // Tested after each marker, so the text grows past the limit by at most one marker before
        // it is dropped.
        if (out.size() > kWavMarkersTextMax) {
            if (too_long != nullptr)
                *too_long = true;
            return {};
        }
    }
    out += ")";
    return out;
}

} // namespace extract
