/*
 * Keeps a window of bytes and a bit cursor over it, and refills the window from a file, from
 * callbacks or from appended data. Requests for bits pass through mpeg_buffer_has, which runs the
 * load operation when too few are held; a load may first drop the whole bytes already read, which
 * shifts the cursor. Byte offsets and saved cursors therefore go stale across such a call. On top
 * of this sit the plain bit reads, the start code search and the walks through variable-length
 * code trees, which read held bytes in place and fall back to bit-by-bit reads near the end.
 */
#include "audio/mpeg/mpeg_buffer.h"

#include <cstring>
#include <utility>

// A file that was passed in without close_when_done stays open and remains the caller's to close.
MpegBuffer::~MpegBuffer()
{
    if (file != nullptr && close_when_done) {
        std::fclose(file);
    }
}

namespace {

std::unique_ptr<MpegBuffer> owning_buffer(std::size_t capacity, MpegBufferMode mode, bool discard)
{
    auto buffer = std::make_unique<MpegBuffer>();
    // The vector gets its full size at once, but length stays 0, so none of these filler bytes
    // count as data. bytes has to be pointed at the storage again whenever owned is resized.
    buffer->owned.resize(capacity);
    buffer->bytes = buffer->owned.data();
    buffer->capacity = capacity;
    buffer->mode = mode;
    buffer->discard_read_bytes = discard;
    return buffer;
}

std::uint64_t bits_held(const MpegBuffer& buffer)
{
    // Unsigned arithmetic: it relies on the cursor staying at or before length * 8, since a cursor
    // past the end would wrap to a huge count.
    return buffer.length * 8 - buffer.bit_index;
}

} // namespace

std::unique_ptr<MpegBuffer> mpeg_buffer_open_path(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    return mpeg_buffer_from_file(file, true);
}

std::unique_ptr<MpegBuffer> mpeg_buffer_from_file(std::FILE* file, bool close_when_done)
{
    if (file == nullptr) {
        return nullptr;
    }
    auto buffer = owning_buffer(mpeg_buffer_default_size, MpegBufferMode::file, true);
    buffer->file = file;
    buffer->close_when_done = close_when_done;
    buffer->load = mpeg_buffer_load_file;
    buffer->seek = mpeg_buffer_file_seek;
    buffer->tell = mpeg_buffer_file_tell;
    // Measures the size by a trip to the end and back, so reading starts where the caller left the
    // file. If the position can't be had, total_size stays 0, meaning unknown. Nothing is loaded
    // yet; the first request for bits does that.
    long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        long end = std::ftell(file);
        buffer->total_size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        std::fseek(file, here, SEEK_SET);
    }
    return buffer;
}

std::unique_ptr<MpegBuffer> mpeg_buffer_from_memory(std::span<const std::uint8_t> bytes)
{
    auto buffer = std::make_unique<MpegBuffer>();
    // owned stays empty here, which is also how mpeg_buffer_discard_read recognises a block it
    // must not shift.
    buffer->bytes = bytes.data();
    buffer->capacity = bytes.size();
    buffer->length = bytes.size();
    buffer->total_size = bytes.size();
    buffer->mode = MpegBufferMode::memory;
    return buffer;
}

std::unique_ptr<MpegBuffer> mpeg_buffer_from_memory(std::vector<std::uint8_t> bytes)
{
    auto buffer = std::make_unique<MpegBuffer>();
    buffer->owned = std::move(bytes);
    buffer->bytes = buffer->owned.data();
    buffer->capacity = buffer->owned.size();
    buffer->length = buffer->owned.size();
    buffer->total_size = buffer->owned.size();
    buffer->mode = MpegBufferMode::memory;
    return buffer;
}

std::unique_ptr<MpegBuffer> mpeg_buffer_with_capacity(std::size_t capacity)
{
    return owning_buffer(capacity, MpegBufferMode::ring, true);
}

std::unique_ptr<MpegBuffer> mpeg_buffer_for_appending(std::size_t capacity)
{
    // With discarding off, byte offsets in the window equal offsets in the whole appended stream,
    // so seeking back to earlier data works.
    return owning_buffer(capacity, MpegBufferMode::append, false);
}

std::unique_ptr<MpegBuffer> mpeg_buffer_with_callbacks(MpegBuffer::Load load, MpegBuffer::Seek seek,
                                                       MpegBuffer::Tell tell, std::uint64_t total_size)
{
    auto buffer = owning_buffer(mpeg_buffer_default_size, MpegBufferMode::file, true);
    // The load operation has to place its bytes after length and raise length, because
    // mpeg_buffer_has calls it once and then just counts the bits held.
    buffer->load = std::move(load);
    buffer->seek = std::move(seek);
    buffer->tell = std::move(tell);
    buffer->total_size = total_size;
    return buffer;
}

void mpeg_buffer_free(std::unique_ptr<MpegBuffer> buffer)
{
    buffer.reset();
}

void mpeg_buffer_load_file(MpegBuffer& buffer)
{
    // Dropping the read bytes first makes room at the tail, where the new piece goes.
    if (buffer.discard_read_bytes) {
        mpeg_buffer_discard_read(buffer);
    }
    std::size_t read = 0;
    if (buffer.file != nullptr && buffer.length < buffer.capacity) {
        read =
            std::fread(buffer.owned.data() + buffer.length, 1, buffer.capacity - buffer.length, buffer.file);
    }
    buffer.length += read;
    // A short read is not taken as the end; a read that yields nothing is.
    if (read == 0) {
        buffer.has_ended = true;
    }
}

void mpeg_buffer_file_seek(MpegBuffer& buffer, std::uint64_t position)
{
    if (buffer.file != nullptr) {
        std::fseek(buffer.file, static_cast<long>(position), SEEK_SET);
    }
}

std::uint64_t mpeg_buffer_file_tell(MpegBuffer& buffer)
{
    long at = buffer.file != nullptr ? std::ftell(buffer.file) : 0;
    return at > 0 ? static_cast<std::uint64_t>(at) : 0;
}

void mpeg_buffer_set_load(MpegBuffer& buffer, MpegBuffer::Load load)
{
    buffer.load = std::move(load);
}

std::size_t mpeg_buffer_write(MpegBuffer& buffer, std::span<const std::uint8_t> data)
{
    if (buffer.mode == MpegBufferMode::memory) {
        return 0;
    }
    if (buffer.discard_read_bytes) {
        mpeg_buffer_discard_read(buffer);
        // Dropping bytes changes length, so an end recorded by mpeg_buffer_signal_end no longer
        // matches and is forgotten.
        if (buffer.mode == MpegBufferMode::ring) {
            buffer.total_size = 0;
        }
    }
    if (buffer.capacity - buffer.length < data.size()) {
        std::uint64_t capacity = buffer.capacity > 0 ? buffer.capacity : 1;
        // Doubles until the free tail fits the data: with capacity 4, length 3 and 6 new bytes,
        // the tail is 1, then 5, then 13, so capacity becomes 16.
        while (capacity - buffer.length < data.size()) {
            capacity *= 2;
        }
        buffer.owned.resize(capacity);
        buffer.bytes = buffer.owned.data();
        buffer.capacity = capacity;
    }
    if (!data.empty()) {
        std::memcpy(buffer.owned.data() + buffer.length, data.data(), data.size());
    }
    buffer.length += data.size();
    buffer.has_ended = false;
    return data.size();
}

void mpeg_buffer_signal_end(MpegBuffer& buffer)
{
    // Marks the end without raising has_ended; that happens when a later request finds too few
    // bits.
    buffer.total_size = buffer.length;
}

void mpeg_buffer_seek(MpegBuffer& buffer, std::uint64_t position)
{
    buffer.has_ended = false;
    if (buffer.seek) {
        buffer.seek(buffer, position);
        // The held bytes belong to the old position, so the window is emptied and the next request
        // loads from the new one.
        buffer.bit_index = 0;
        buffer.length = 0;
    } else if (buffer.mode == MpegBufferMode::ring) {
        // A ring has dropped its earlier bytes, so the one position it accepts is 0, and that
        // empties it to await new data.
        if (position != 0) {
            return;
        }
        buffer.bit_index = 0;
        buffer.length = 0;
        buffer.total_size = 0;
    } else if (position < buffer.length) {
        buffer.bit_index = position * 8;
    }
}

void mpeg_buffer_rewind(MpegBuffer& buffer)
{
    mpeg_buffer_seek(buffer, 0);
}

std::uint64_t mpeg_buffer_tell(MpegBuffer& buffer)
{
    std::uint64_t read = buffer.bit_index >> 3;
    if (buffer.tell) {
        std::uint64_t source = buffer.tell(buffer);
        // The source stands at the end of the window, so the unread part is subtracted: source at
        // 1000, length 300 and 100 bytes read give 800.
        return source + read >= buffer.length ? source - buffer.length + read : 0;
    }
    return read;
}

std::uint64_t mpeg_buffer_size(const MpegBuffer& buffer)
{
    return buffer.mode == MpegBufferMode::file ? buffer.total_size : buffer.length;
}

std::uint64_t mpeg_buffer_remaining(const MpegBuffer& buffer)
{
    // A partly read byte counts as remaining: at bit 12 of 10 bytes the result is 9.
    return buffer.length - (buffer.bit_index >> 3);
}

bool mpeg_buffer_has_ended(const MpegBuffer& buffer)
{
    return buffer.has_ended;
}

void mpeg_buffer_discard_read(MpegBuffer& buffer)
{
    // A fixed block and an append buffer keep their bytes.
    if (!buffer.discard_read_bytes || buffer.owned.empty()) {
        return;
    }
    std::uint64_t read = buffer.bit_index >> 3;
    if (read >= buffer.length) {
        buffer.bit_index = 0;
        buffer.length = 0;
    } else if (read > 0) {
        // The ranges may overlap, hence memmove. The bit offset within the current byte survives:
        // at bit 21 of 10 bytes, 2 bytes go, leaving length 8 and bit 5.
        std::memmove(buffer.owned.data(), buffer.owned.data() + read, buffer.length - read);
        buffer.bit_index -= read * 8;
        buffer.length -= read;
    }
}

bool mpeg_buffer_has(MpegBuffer& buffer, std::uint64_t bits)
{
    if (bits_held(buffer) >= bits) {
        return true;
    }
    if (buffer.load) {
        buffer.load(buffer);
        if (bits_held(buffer) >= bits) {
            return true;
        }
    }
    // With total_size 0 the end is unknown, so a shortage here means "not yet" and leaves
    // has_ended alone. A memory block has both sizes equal from the start, so its first shortage
    // marks the end.
    if (buffer.total_size != 0 && buffer.length == buffer.total_size) {
        buffer.has_ended = true;
    }
    return false;
}

std::uint32_t mpeg_buffer_read_refilling(MpegBuffer& buffer, int bits)
{
    if (bits <= 0 || bits > 32 || !mpeg_buffer_has(buffer, static_cast<std::uint64_t>(bits))) {
        return 0;
    }
    std::uint32_t value = 0;
    int left = bits;
    while (left > 0) {
        std::uint32_t byte = buffer.bytes[buffer.bit_index >> 3];
        int offset = static_cast<int>(buffer.bit_index & 7);
        // Takes what is left of the current byte or of the request, whichever is smaller. Five
        // bits from bit 6 come as the low 2 bits of one byte and then the top 3 of the next.
        int here = 8 - offset < left ? 8 - offset : left;
        std::uint32_t piece = (byte >> (8 - offset - here)) & ((1u << here) - 1);
        value = (value << here) | piece;
        left -= here;
        buffer.bit_index += static_cast<std::uint64_t>(here);
    }
    return value;
}

void mpeg_buffer_skip(MpegBuffer& buffer, std::uint64_t bits)
{
    if (mpeg_buffer_has(buffer, bits)) {
        buffer.bit_index += bits;
    } else {
        // When the bits can't be had after one load, the cursor stops at the end of the held data.
        buffer.bit_index = buffer.length * 8;
    }
}

void mpeg_buffer_align(MpegBuffer& buffer)
{
    // Rounds up to a byte boundary: bit 13 becomes 16, and 16 stays 16.
    buffer.bit_index = (buffer.bit_index + 7) & ~std::uint64_t{7};
    if (buffer.bit_index > buffer.length * 8) {
        buffer.bit_index = buffer.length * 8;
    }
}

int mpeg_buffer_skip_bytes(MpegBuffer& buffer, std::uint8_t value)
{
    mpeg_buffer_align(buffer);
    int skipped = 0;
    // The byte is looked up afresh on each turn because the check before it may load and shift the
    // window. The first differing byte is left unread.
    while (mpeg_buffer_has(buffer, 8) && buffer.bytes[buffer.bit_index >> 3] == value) {
        buffer.bit_index += 8;
        ++skipped;
    }
    return skipped;
}

int mpeg_buffer_next_start_code(MpegBuffer& buffer)
{
    mpeg_buffer_align(buffer);
    while (mpeg_buffer_has(buffer, 5 * 8)) {
        // Every position with five bytes held from it, the prefix found by its 01 byte: the
        // search runs over a whole picture's bytes before the picture is decoded.
        const std::uint8_t* bytes = buffer.bytes;
        const std::uint64_t end = buffer.length - 4;
        std::uint64_t at = buffer.bit_index >> 3;
        while (at < end) {
            // Searching from at + 2 for end - at bytes keeps the prefix below end, so its code
            // byte is held too. With length 10 and at 0, end is 6, bytes 2 to 7 are searched and
            // the prefix lies between 0 and 5.
            const void* one = std::memchr(bytes + at + 2, 1, static_cast<std::size_t>(end - at));
            if (one == nullptr) {
                break;
            }
            const auto prefix = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(one) - bytes) - 2;
            if (bytes[prefix] == 0 && bytes[prefix + 1] == 0) {
                buffer.bit_index = (prefix + 4) * 8;
                return bytes[prefix + 3];
            }
            at = prefix + 1;
        }
        // Keeps the last four bytes, so a prefix split across two loads is still found. Fewer than
        // the 40 bits asked for are then held, which forces a load or ends the loop.
        buffer.bit_index = end * 8;
    }
    return -1;
}

int mpeg_buffer_find_start_code(MpegBuffer& buffer, int code)
{
    for (;;) {
        // Other codes met on the way are consumed, and a failed search doesn't restore the cursor.
        int found = mpeg_buffer_next_start_code(buffer);
        if (found == code || found == -1) {
            return found;
        }
    }
}

int mpeg_buffer_has_start_code(MpegBuffer& buffer, int code)
{
    // The search may load more but must not drop bytes before the position it returns to.
    std::uint64_t kept = buffer.bit_index;
    bool discard = buffer.discard_read_bytes;
    // mpeg_buffer_discard_read tests this flag itself, so load operations that call it are held
    // back as well.
    buffer.discard_read_bytes = false;
    int found = mpeg_buffer_find_start_code(buffer, code);
    buffer.discard_read_bytes = discard;
    buffer.bit_index = kept;
    return found;
}

bool mpeg_buffer_peek_non_zero(MpegBuffer& buffer, int bits)
{
    if (!mpeg_buffer_has(buffer, static_cast<std::uint64_t>(bits))) {
        // At the end of the data the bits left are all there is: a stream that stops
        // without an end code has its last macroblocks there.
        if (!buffer.has_ended || bits_held(buffer) == 0) {
            return false;
        }
        bits = static_cast<int>(bits_held(buffer));
    }
    // Saved after the check above, since a load there may have moved the cursor. The read below
    // finds its bits held and can't load again.
    std::uint64_t kept = buffer.bit_index;
    std::uint32_t value = mpeg_buffer_read(buffer, bits);
    buffer.bit_index = kept;
    return value != 0;
}

std::int16_t mpeg_buffer_read_vlc(MpegBuffer& buffer, std::span<const MpegVlc> table)
{
    if (table.empty()) {
        return 0;
    }
    std::size_t state = 0;
    // While 32 bits are held, the walk reads them in place; the last bits of the data, and
    // a tree deeper than that, go bit by bit.
    if (bits_held(buffer) >= 32) {
        std::uint64_t bit = buffer.bit_index;
        std::uint64_t last = bit + 32;
        do {
            std::uint32_t value = (buffer.bytes[bit >> 3] >> (7 - (bit & 7))) & 1u;
            ++bit;
            // A node's two children are adjacent, index for bit 0 and index + 1 for bit 1: index 4
            // and bit 1 lead to entry 5. An index of 0 or less marks a leaf, tested after the step
            // so that the root is not mistaken for one.
            state = static_cast<std::size_t>(table[state].index) + value;
        } while (table[state].index > 0 && bit < last);
        buffer.bit_index = bit;
        if (table[state].index <= 0) {
            return table[state].value;
        }
    }
    do {
        // Continues from the state reached above, or from the root. Once the data runs out, the
        // reads give 0 and the walk follows the 0 branches.
        state = static_cast<std::size_t>(table[state].index) + mpeg_buffer_read(buffer, 1);
    } while (table[state].index > 0);
    return table[state].value;
}

std::uint16_t mpeg_buffer_read_vlc_uint(MpegBuffer& buffer, std::span<const MpegVlc> table)
{
    // Keeps the 16 bits and changes just the type, so a stored -1 comes out as 65535.
    return static_cast<std::uint16_t>(mpeg_buffer_read_vlc(buffer, table));
}

std::int16_t mpeg_buffer_read_vlc_walk(MpegBuffer& buffer, const MpegVlcLookup& lookup)
{
    const std::span<const MpegVlc> table = lookup.tree;
    // With eight whole bytes held the walk takes its first bits from the lookup and the
    // rest (up to 32 in all, as the tree walk does in place) from a word.
    std::uint64_t window;
    if (table.empty() || !mpeg_buffer_word_at(buffer, window)) {
        return mpeg_buffer_read_vlc(buffer, table);
    }
    const MpegVlcLookup::Step& step = lookup.first[static_cast<std::size_t>(window >> 56)];
    if (step.leaf) {
        // A short code uses up its own length, not the whole byte that was looked up.
        buffer.bit_index += step.bits;
        return step.state_or_value;
    }
    // No leaf within 8 bits: the entry holds the tree state reached after them, so those bits are
    // shifted out and counted as used.
    auto state = static_cast<std::size_t>(step.state_or_value);
    window <<= 8;
    int used = 8;
    do {
        state = static_cast<std::size_t>(table[state].index) + static_cast<std::size_t>(window >> 63);
        window <<= 1;
        // The window holds at least 57 real bits, 64 less a bit offset of up to 7, so 32 can be
        // taken without another check.
        ++used;
    } while (table[state].index > 0 && used < 32);
    // The cursor must move before the loop below, whose reads start from it.
    buffer.bit_index += static_cast<std::uint64_t>(used);
    while (table[state].index > 0) {
        state = static_cast<std::size_t>(table[state].index) + mpeg_buffer_read(buffer, 1);
    }
    return table[state].value;
}
