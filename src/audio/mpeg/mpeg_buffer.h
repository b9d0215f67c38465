#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_vlc.h"
#include "audio/mpeg/mpeg_vlc_lookup.h"

// Where a buffer's bytes come from.
enum class MpegBufferMode : std::uint8_t {
    file = 0,   // an open file (or the caller's operations) read in pieces
    memory = 1, // a fixed block that never grows
    ring = 2,   // filled by its load operation or by appends; read bytes are dropped
    append = 3, // keeps everything appended
};

// A byte buffer read bit by bit, most significant bit first, that refills itself through
// its load operation. Never copied or moved: its operations may hold its address.
struct MpegBuffer {
    using Load = std::function<void(MpegBuffer&)>;
    using Seek = std::function<void(MpegBuffer&, std::uint64_t)>;
    using Tell = std::function<std::uint64_t(MpegBuffer&)>;

    MpegBuffer() = default;
    MpegBuffer(const MpegBuffer&) = delete;
    MpegBuffer& operator=(const MpegBuffer&) = delete;
    ~MpegBuffer();

    std::uint64_t bit_index = 0;
    std::uint64_t capacity = 0;
    std::uint64_t length = 0;
    // The file's size in file mode; otherwise where the data is known to end (0: unknown).
    std::uint64_t total_size = 0;
    bool discard_read_bytes = false;
    bool has_ended = false;
    bool close_when_done = false;
    std::FILE* file = nullptr;
    Load load;
    Seek seek;
    Tell tell;
    // The bytes: `owned` when the buffer holds them, else a block the caller keeps alive.
    std::vector<std::uint8_t> owned;
    const std::uint8_t* bytes = nullptr;
    MpegBufferMode mode = MpegBufferMode::memory;
};

// A buffer's piece size in file mode and the ring and append buffers' usual start.
inline constexpr std::size_t mpeg_buffer_default_size = 0x20000;

// Creation. A file or path that can't be opened gives null.
std::unique_ptr<MpegBuffer> mpeg_buffer_open_path(const std::string& path);
std::unique_ptr<MpegBuffer> mpeg_buffer_from_file(std::FILE* file, bool close_when_done);
// Reads a block the caller keeps alive for the buffer's life.
std::unique_ptr<MpegBuffer> mpeg_buffer_from_memory(std::span<const std::uint8_t> bytes);
// Reads a block the buffer holds.
std::unique_ptr<MpegBuffer> mpeg_buffer_from_memory(std::vector<std::uint8_t> bytes);
std::unique_ptr<MpegBuffer> mpeg_buffer_with_capacity(std::size_t capacity);
std::unique_ptr<MpegBuffer> mpeg_buffer_for_appending(std::size_t capacity);
std::unique_ptr<MpegBuffer> mpeg_buffer_with_callbacks(MpegBuffer::Load load, MpegBuffer::Seek seek,
                                                       MpegBuffer::Tell tell, std::uint64_t total_size);
void mpeg_buffer_free(std::unique_ptr<MpegBuffer> buffer);

// The file mode's operations.
void mpeg_buffer_load_file(MpegBuffer& buffer);
void mpeg_buffer_file_seek(MpegBuffer& buffer, std::uint64_t position);
std::uint64_t mpeg_buffer_file_tell(MpegBuffer& buffer);

void mpeg_buffer_set_load(MpegBuffer& buffer, MpegBuffer::Load load);
// Appends data; returns the bytes taken (0 for a fixed block).
std::size_t mpeg_buffer_write(MpegBuffer& buffer, std::span<const std::uint8_t> data);
void mpeg_buffer_signal_end(MpegBuffer& buffer);
void mpeg_buffer_seek(MpegBuffer& buffer, std::uint64_t position);
void mpeg_buffer_rewind(MpegBuffer& buffer);
std::uint64_t mpeg_buffer_tell(MpegBuffer& buffer);
std::uint64_t mpeg_buffer_size(const MpegBuffer& buffer);
std::uint64_t mpeg_buffer_remaining(const MpegBuffer& buffer);
bool mpeg_buffer_has_ended(const MpegBuffer& buffer);
void mpeg_buffer_discard_read(MpegBuffer& buffer);

// Bit reading, most significant bit first.
bool mpeg_buffer_has(MpegBuffer& buffer, std::uint64_t bits);
// The 64 bits from the read position on, the next bit highest, when eight whole bytes are
// held from the read position's byte; the hot reads of the decoders take their bits from it.
inline bool mpeg_buffer_word_at(const MpegBuffer& buffer, std::uint64_t& word)
{
    const std::uint64_t byte = buffer.bit_index >> 3;
    if (byte + 8 > buffer.length) {
        return false;
    }
    std::memcpy(&word, buffer.bytes + byte, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
        word = __builtin_bswap64(word);
    }
    word <<= buffer.bit_index & 7;
    return true;
}
// Up to 32 bits read byte by byte, refilling the buffer when fewer are held; 0 when they
// can't be had. mpeg_buffer_read's way near the end of what is held.
std::uint32_t mpeg_buffer_read_refilling(MpegBuffer& buffer, int bits);
// Up to 32 bits; 0 when they can't be had.
inline std::uint32_t mpeg_buffer_read(MpegBuffer& buffer, int bits)
{
    std::uint64_t word;
    if (bits > 0 && bits <= 32 && mpeg_buffer_word_at(buffer, word)) {
        buffer.bit_index += static_cast<std::uint64_t>(bits);
        return static_cast<std::uint32_t>(word >> (64 - bits));
    }
    return mpeg_buffer_read_refilling(buffer, bits);
}
void mpeg_buffer_skip(MpegBuffer& buffer, std::uint64_t bits);
void mpeg_buffer_align(MpegBuffer& buffer);
// Aligns, then skips the bytes equal to value; returns how many were skipped.
int mpeg_buffer_skip_bytes(MpegBuffer& buffer, std::uint8_t value);
// The byte after the next 00 00 01 prefix, the read position past it; -1 when none.
int mpeg_buffer_next_start_code(MpegBuffer& buffer);
int mpeg_buffer_find_start_code(MpegBuffer& buffer, int code);
// The code when it occurs further on, else -1; the read position stays.
int mpeg_buffer_has_start_code(MpegBuffer& buffer, int code);
// Whether the next bits (up to 32) are not all zero, without reading them; at the end of
// the data, whether the bits left are.
bool mpeg_buffer_peek_non_zero(MpegBuffer& buffer, int bits);

std::int16_t mpeg_buffer_read_vlc(MpegBuffer& buffer, std::span<const MpegVlc> table);
std::uint16_t mpeg_buffer_read_vlc_uint(MpegBuffer& buffer, std::span<const MpegVlc> table);
// The lookup's walk from the read position, the tree's when fewer than eight bytes are held.
std::int16_t mpeg_buffer_read_vlc_walk(MpegBuffer& buffer, const MpegVlcLookup& lookup);
// The same reads through the tree's lookup.
inline std::int16_t mpeg_buffer_read_vlc(MpegBuffer& buffer, const MpegVlcLookup& lookup)
{
    // Most codes end within the lookup's first byte.
    std::uint64_t word;
    if (!lookup.tree.empty() && mpeg_buffer_word_at(buffer, word)) {
        const MpegVlcLookup::Step& step = lookup.first[static_cast<std::size_t>(word >> 56)];
        if (step.leaf) {
            buffer.bit_index += step.bits;
            return step.state_or_value;
        }
    }
    return mpeg_buffer_read_vlc_walk(buffer, lookup);
}
inline std::uint16_t mpeg_buffer_read_vlc_uint(MpegBuffer& buffer, const MpegVlcLookup& lookup)
{
    return static_cast<std::uint16_t>(mpeg_buffer_read_vlc(buffer, lookup));
}
