/*
 * Checks the bit reader under the MPEG decoders in the forms it can take: a fixed block of memory,
 * a ring that drops what was read, a buffer that keeps it, and a file loaded in pieces. The tests
 * read, skip, peek and search for start codes, then look at position, length, capacity and the
 * ended state. Two of them work out the expected result with a slow, plain search or bit loop and
 * compare it over many inputs. Ring tests supply data either by direct writes or through a load
 * callback, which has to signal the end once its data has run out.
 */
#include "audio/mpeg/mpeg_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The four reads take 3 + 7 + 14 + 16 = 40 bits, exactly the five bytes. One more bit gives 0 and
// leaves the buffer ended, so a 0 alone doesn't tell a zero bit from a failed read.
TEST(MpegBuffer, ReadsBitsMostSignificantFirstAcrossBytes)
{
    Bytes bytes = {0xA5, 0x3C, 0xFF, 0x01, 0x80};
    auto buffer = mpeg_buffer_from_memory(bytes);
    EXPECT_EQ(mpeg_buffer_read(*buffer, 3), 0x5u);     // 101
    EXPECT_EQ(mpeg_buffer_read(*buffer, 7), 0x14u);    // 00101 00
    EXPECT_EQ(mpeg_buffer_read(*buffer, 14), 0x3CFFu); // 11 1100 1111 1111
    EXPECT_EQ(mpeg_buffer_read(*buffer, 16), 0x0180u);
    EXPECT_FALSE(mpeg_buffer_has(*buffer, 1));
    EXPECT_EQ(mpeg_buffer_read(*buffer, 1), 0u);
    EXPECT_TRUE(mpeg_buffer_has_ended(*buffer));

    auto whole = mpeg_buffer_from_memory(bytes);
    // 32 bits is the widest read tested; it must not lose the top bits of the word.
    EXPECT_EQ(mpeg_buffer_read(*whole, 32), 0xA53CFF01u);
    EXPECT_EQ(mpeg_buffer_size(*whole), 5u);
    EXPECT_EQ(mpeg_buffer_remaining(*whole), 1u);
    EXPECT_EQ(mpeg_buffer_tell(*whole), 4u);
}

// Every width from every bit offset, through the word-wide reads and into the last bytes
// where the reads go byte by byte, against a plain bit-by-bit reading of the same bytes.
TEST(MpegBuffer, ReadsOfEveryWidthAgreeWithABitByBitReading)
{
    Bytes bytes(40);
    // A fixed seed makes the bytes the same in every run. Bits 16 to 23 are used because the low
    // bits of such a generator repeat after few steps.
    std::uint32_t seed = 12345;
    for (std::uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    // Bit 0 is the top bit of byte 0. Bit 10 lies in byte 1 and is shifted down by 7 - 2 = 5.
    const auto bit_at = [&](std::size_t i) { return (bytes[i >> 3] >> (7 - (i & 7))) & 1u; };
    for (int width = 1; width <= 32; ++width) {
        for (std::size_t start = 0; start < 8; ++start) {
            SCOPED_TRACE("width " + std::to_string(width) + ", first bit " + std::to_string(start));
            auto buffer = mpeg_buffer_from_memory(bytes);
            mpeg_buffer_skip(*buffer, start);
            std::size_t at = start;
            // Stops at the last read that fits into the 320 bits. With width 32 and first bit 5
            // that one starts at bit 261 and leaves 27 bits, too few for the read after the loop.
            while (at + static_cast<std::size_t>(width) <= bytes.size() * 8) {
                std::uint32_t expected = 0;
                for (int k = 0; k < width; ++k)
                    expected = (expected << 1) | bit_at(at + static_cast<std::size_t>(k));
                ASSERT_EQ(mpeg_buffer_read(*buffer, width), expected) << "at bit " << at;
                at += static_cast<std::size_t>(width);
            }
            // Fewer bits than asked for: nothing is read.
            EXPECT_EQ(mpeg_buffer_read(*buffer, width), 0u);
        }
    }
}

TEST(MpegBuffer, StartCodesSkipsAndPeeks)
{
    // Start codes stand at bytes 1 to 4 (0xB3), 6 to 9 (0x00, after one extra zero) and 11 to 14
    // (0xB7). The zero at the very end matters: the search wants five bytes from where a code
    // starts, here 11 to 15.
    Bytes bytes = {0xFF, 0x00, 0x00, 0x01, 0xB3, 0x00, 0x00, 0x00,
                   0x01, 0x00, 0x12, 0x00, 0x00, 0x01, 0xB7, 0x00};
    auto buffer = mpeg_buffer_from_memory(bytes);
    mpeg_buffer_skip(*buffer, 3);
    EXPECT_EQ(mpeg_buffer_next_start_code(*buffer), 0xB3); // aligns first
    EXPECT_EQ(mpeg_buffer_tell(*buffer), 5u);
    // Looks ahead past the 0x00 code and then puts the position back, whether it finds the code or
    // not.
    EXPECT_EQ(mpeg_buffer_has_start_code(*buffer, 0xB7), 0xB7);
    EXPECT_EQ(mpeg_buffer_tell(*buffer), 5u); // did not move
    EXPECT_EQ(mpeg_buffer_has_start_code(*buffer, 0xB8), -1);
    EXPECT_EQ(mpeg_buffer_find_start_code(*buffer, 0x00), 0x00);
    EXPECT_TRUE(mpeg_buffer_peek_non_zero(*buffer, 8));
    EXPECT_EQ(mpeg_buffer_tell(*buffer), 10u);
    EXPECT_FALSE(mpeg_buffer_peek_non_zero(*buffer, 3)); // 0x12 starts 000
    mpeg_buffer_skip(*buffer, 8);
    // Skips the zeros at bytes 11 and 12 and stops at the 0x01, which leaves three bytes.
    EXPECT_EQ(mpeg_buffer_skip_bytes(*buffer, 0x00), 2);
    // Fewer than five bytes left: the last start code is not found.
    EXPECT_EQ(mpeg_buffer_next_start_code(*buffer), -1);
}

TEST(MpegBuffer, PeekAtTheEndLooksAtTheBitsLeft)
{
    struct Case {
        Bytes bytes;
        // Counted in bits. Skipping 1 bit of 0x80 0x04 passes the leading one, so the expected
        // true must come from the second byte.
        int skip;
        bool expected;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x10}, 0, true}, // 24 bits held, a one among the first 23
        {{0x00, 0x01}, 0, true},       // 16 bits left at the end, the last one set
        {{0x00, 0x00}, 0, false},      // only zero bits left
        {{0x80, 0x04}, 1, true},       // 15 bits left, one set
        {{0x80}, 8, false},            // nothing left
    };
    for (const Case& c : cases) {
        auto buffer = mpeg_buffer_from_memory(c.bytes);
        mpeg_buffer_skip(*buffer, static_cast<std::uint64_t>(c.skip));
        std::uint64_t before = buffer->bit_index;
        EXPECT_EQ(mpeg_buffer_peek_non_zero(*buffer, 23), c.expected) << c.bytes.size() << " " << c.skip;
        // A peek may not move the position, whatever it answers.
        EXPECT_EQ(buffer->bit_index, before);
    }
    // A ring buffer that may still get data can't tell yet.
    auto ring = mpeg_buffer_with_capacity(16);
    // Sixteen bits are held where 23 are asked for. The answer changes once the end is signalled,
    // though the bits stay the same.
    Bytes some = {0x00, 0x01};
    mpeg_buffer_write(*ring, some);
    EXPECT_FALSE(mpeg_buffer_peek_non_zero(*ring, 23));
    mpeg_buffer_signal_end(*ring);
    EXPECT_TRUE(mpeg_buffer_peek_non_zero(*ring, 23));
}

// Every start code of bytes thick with zeros and ones, where a byte-by-byte search finds
// it, read from one block and from a ring filled a few bytes at a time.
TEST(MpegBuffer, StartCodesAreFoundWhereAByteByByteSearchFindsThem)
{
    // The generator's output is fixed by the C++ standard, and no library distribution is used, so
    // a failing trial number means the same bytes everywhere.
    std::mt19937 random(5);
    for (int trial = 0; trial < 50; ++trial) {
        Bytes bytes(std::size_t(random() % 300 + 1));
        for (std::uint8_t& b : bytes) {
            // Half of the bytes become 0, a quarter 1 and the rest arbitrary, so prefixes, long
            // runs of zeros and near misses are frequent.
            const unsigned pick = random() % 8;
            b = static_cast<std::uint8_t>(pick < 4 ? 0 : pick < 6 ? 1 : random());
        }
        // Codes at the start and as the last five bytes.
        if (bytes.size() >= 10) {
            // The second code sits at the last place where the search must still find one, with
            // its code byte and one byte after it. From ten bytes on the two planted groups cannot
            // overlap.
            bytes[0] = 0;
            bytes[1] = 0;
            bytes[2] = 1;
            bytes[bytes.size() - 5] = 0;
            bytes[bytes.size() - 4] = 0;
            bytes[bytes.size() - 3] = 1;
        }
        std::vector<std::pair<std::uint64_t, int>> expected;
        // A hit is recorded as the place after the code byte, and the search goes on from there.
        // In 00 00 01 00 00 01 the fourth byte is the code, so it can't also begin a second
        // prefix.
        for (std::size_t at = 0; at + 5 <= bytes.size();) {
            if (bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 1) {
                expected.emplace_back(at + 4, bytes[at + 3]);
                at += 4;
            } else {
                ++at;
            }
        }
        auto block = mpeg_buffer_from_memory(bytes);
        std::size_t fed = 0;
        auto ring = mpeg_buffer_with_capacity(16);
        // Seven bytes at a time split many prefixes between two loads. When nothing is left the
        // end is signalled, and the write that follows has an empty span and adds nothing to fed.
        mpeg_buffer_set_load(*ring, [&](MpegBuffer& b) {
            const std::size_t piece = std::min<std::size_t>(bytes.size() - fed, 7);
            if (piece == 0)
                mpeg_buffer_signal_end(b);
            fed += mpeg_buffer_write(b, std::span(bytes.data() + fed, piece));
        });
        for (MpegBuffer* buffer : {block.get(), ring.get()}) {
            // Place and code are stored together, so a right code found at a wrong place fails as
            // well. With 21 bytes fed and 9 still held, the ring's place is 12.
            std::vector<std::pair<std::uint64_t, int>> found;
            // The ring drops what was read: its place is what was fed less what it holds.
            for (int code; (code = mpeg_buffer_next_start_code(*buffer)) != -1;)
                found.emplace_back(buffer == ring.get() ? fed - mpeg_buffer_remaining(*ring)
                                                        : mpeg_buffer_tell(*buffer),
                                   code);
            EXPECT_EQ(found, expected) << "trial " << trial << (buffer == ring.get() ? ", ring" : ", block");
        }
    }
}

TEST(MpegBuffer, StartCodeSplitAcrossLoadsIsFound)
{
    // Fed in pairs, the prefix and its code are spread over three loads: 47 00, then 00 01, then
    // E0 11.
    Bytes source = {0x47, 0x00, 0x00, 0x01, 0xE0, 0x11, 0x22};
    std::size_t fed = 0;
    auto buffer = mpeg_buffer_with_capacity(16);
    mpeg_buffer_set_load(*buffer, [&](MpegBuffer& b) {
        if (fed < source.size()) {
            mpeg_buffer_write(b, std::span(source.data() + fed, 2));
            fed = std::min(source.size(), fed + 2);
        } else {
            mpeg_buffer_signal_end(b);
        }
    });
    int code = -1;
    // A -1 while the code is still incomplete is allowed, but after ten tries the test gives up.
    for (int tries = 0; tries < 10 && code == -1; ++tries) {
        code = mpeg_buffer_next_start_code(*buffer);
    }
    EXPECT_EQ(code, 0xE0);
}

TEST(MpegBuffer, WriteIntoFullWhollyReadRingKeepsCapacity)
{
    auto ring = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
    Bytes full(mpeg_buffer_default_size, 0x42);
    EXPECT_EQ(mpeg_buffer_write(*ring, full), full.size());
    // Everything is now read, so the next write can reuse the whole space. Growing instead would
    // double the capacity with nothing unread to keep.
    mpeg_buffer_skip(*ring, full.size() * 8);
    Bytes more(100, 0x24);
    EXPECT_EQ(mpeg_buffer_write(*ring, more), 100u);
    EXPECT_EQ(ring->capacity, mpeg_buffer_default_size);
    // The length counts only the new bytes; the old ones are gone, and the next read starts with
    // the new data.
    EXPECT_EQ(ring->length, 100u);
    EXPECT_EQ(mpeg_buffer_read(*ring, 8), 0x24u);
}

TEST(MpegBuffer, WriteGrowsByDoublingAndAppendKeepsReadBytes)
{
    auto ring = mpeg_buffer_with_capacity(8);
    Bytes data(20, 1);
    mpeg_buffer_write(*ring, data);
    // 20 bytes don't fit into 8 or 16, so the capacity doubles twice to 32.
    EXPECT_EQ(ring->capacity, 32u);

    auto append = mpeg_buffer_for_appending(8);
    mpeg_buffer_write(*append, data);
    mpeg_buffer_skip(*append, 20 * 8);
    mpeg_buffer_write(*append, data);
    // The first 20 bytes stay although they were read, unlike in a ring. That is what makes the
    // seek back to byte 3 possible.
    EXPECT_EQ(append->length, 40u);
    mpeg_buffer_seek(*append, 3);
    EXPECT_EQ(mpeg_buffer_tell(*append), 3u);

    Bytes fixed = {1, 2, 3};
    auto memory = mpeg_buffer_from_memory(fixed);
    // A buffer over fixed memory takes no data, and the returned 0 tells the writer so.
    EXPECT_EQ(mpeg_buffer_write(*memory, data), 0u);
}

TEST(MpegBuffer, RingSeeksOnlyToTheStartAndSignalEndEnds)
{
    auto ring = mpeg_buffer_with_capacity(16);
    Bytes data = {9, 8, 7, 6};
    mpeg_buffer_write(*ring, data);
    mpeg_buffer_skip(*ring, 8);
    mpeg_buffer_seek(*ring, 2);
    // The seek to byte 2 has no effect: the position is still 1, where the skip left it.
    EXPECT_EQ(mpeg_buffer_tell(*ring), 1u);
    mpeg_buffer_signal_end(*ring);
    // 24 bits are left and 64 are wanted. With the end signalled no more can come, so the request
    // fails and the buffer counts as ended.
    EXPECT_FALSE(mpeg_buffer_has(*ring, 64));
    EXPECT_TRUE(mpeg_buffer_has_ended(*ring));
    // Rewinding a ring empties it and takes back the ended state, so it can be filled anew.
    mpeg_buffer_rewind(*ring);
    EXPECT_FALSE(mpeg_buffer_has_ended(*ring));
    EXPECT_EQ(ring->length, 0u);
}

TEST(MpegBuffer, FileModeLoadsInPiecesAndSeeks)
{
    qt_test::TempDir dir;
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The factor 7 is odd, so 256 neighbouring bytes all differ, and a load that drops or
        // repeats a few bytes shows as a wrong value.
        big[i] = static_cast<char>(i * 7);
    }
    qt_test::write_file(dir / "f.bin", big);
    EXPECT_EQ(mpeg_buffer_open_path((dir / "missing.bin").string()), nullptr);
    auto file = mpeg_buffer_open_path((dir / "f.bin").string());
    ASSERT_TRUE(file);
    // The size of the whole file is known before anything is read, not just that of the part
    // loaded.
    EXPECT_EQ(mpeg_buffer_size(*file), big.size());
    std::size_t at = 0;
    bool same = true;
    while (mpeg_buffer_has(*file, 8)) {
        same = same && mpeg_buffer_read(*file, 8) == static_cast<std::uint8_t>(big[at]);
        ++at;
        // However far the reading gets, no more than the default size is held in memory.
        EXPECT_LE(file->length, mpeg_buffer_default_size);
    }
    EXPECT_TRUE(same);
    EXPECT_EQ(at, big.size());
    EXPECT_TRUE(mpeg_buffer_has_ended(*file));
    // Goes back to a place read long before, after the end was reached; the seek also has to clear
    // the ended state.
    mpeg_buffer_seek(*file, 200000);
    EXPECT_FALSE(mpeg_buffer_has_ended(*file));
    EXPECT_EQ(mpeg_buffer_read(*file, 8), static_cast<std::uint8_t>(big[200000]));
    EXPECT_EQ(mpeg_buffer_tell(*file), 200001u);
}

} // namespace
