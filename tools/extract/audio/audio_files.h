#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// One chunk header of a RIFF image, as stored.
struct RiffChunk {
    std::string id;                // the four id bytes, unfolded (a NUL stays a character)
    std::uint64_t data_offset = 0; // the chunk's first data byte, from the listed buffer's start
    std::uint32_t size = 0;        // the header's size field, not checked against the buffer
};

// A canonical 44-byte-header PCM16 WAV of the interleaved samples and nothing else. True
// only when every byte was written and the file closed cleanly; a partial file is left.
bool write_wav_file(const std::string& path, std::uint32_t rate, std::uint32_t channels,
                    std::span<const std::int16_t> samples);
// The same file of samples given as their little-endian bytes (an even count), so a source
// that already holds them is written without a copy.
bool write_wav_file_bytes(const std::string& path, std::uint32_t rate, std::uint32_t channels,
                          std::span<const std::uint8_t> sample_bytes);

// The chunks after the RIFF header, walked to the end of length (the RIFF size doesn't bound
// the walk). Chunk data is never read; callers check it against the buffer themselves.
std::vector<RiffChunk> list_riff_chunks(const std::uint8_t* bytes, std::size_t length);

// The first chunk with this id; none for an id that isn't four characters.
std::optional<RiffChunk> find_riff_chunk(const std::vector<RiffChunk>& chunks, std::string_view id);

// The longest markers text read: a music file marks its loop with a few short labels.
inline constexpr std::size_t kWavMarkersTextMax = std::size_t{1} << 20;

// The cue points (labelled from the first LIST) as "\n  (markers ...)", or empty without a
// "cue " chunk. chunks must be list_riff_chunks of the same bytes. Many cue points may name
// one long label: past kWavMarkersTextMax the text is empty and too_long (when given) set.
std::string read_wav_markers(std::span<const std::uint8_t> file, const std::vector<RiffChunk>& chunks,
                             bool* too_long = nullptr);

} // namespace extract
