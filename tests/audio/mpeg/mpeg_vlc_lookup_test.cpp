#include "audio/mpeg/mpeg_vlc_lookup.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_video_tables.h"

namespace {

// Reads through a lookup take the same values and bits as the walk over its tree, at every
// bit offset, over random bits and over runs of zeros and ones (the longest codes), up to
// the last bytes of the data where the lookup gives way to the walk.
TEST(MpegVlcLookup, ReadsAsTheTreeWalk)
{
    struct Table {
        const char* name;
        const MpegVlcLookup& lookup;
    };
    const Table tables[] = {
        {"address", mpeg_vlc_macroblock_address_lookup()}, {"pattern", mpeg_vlc_coded_block_pattern_lookup()},
        {"motion", mpeg_vlc_motion_code_lookup()},         {"dc luma", mpeg_vlc_dc_size_luma_lookup()},
        {"dc chroma", mpeg_vlc_dc_size_chroma_lookup()},   {"coefficient", mpeg_vlc_dct_coefficient_lookup()},
    };
    std::mt19937 random(88);
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        ASSERT_FALSE(t.lookup.tree.empty());
        for (int round = 0; round < 400; ++round) {
            std::vector<std::uint8_t> bytes(1 + random() % 24);
            const int kind = round % 4;
            for (std::uint8_t& b : bytes) {
                b = kind == 0 ? 0x00 : kind == 1 ? 0xFF : static_cast<std::uint8_t>(random());
            }
            if (kind < 2 && !bytes.empty()) {
                bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            }
            auto by_tree = mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes));
            auto by_lookup = mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes));
            const std::uint64_t skip = random() % 8;
            mpeg_buffer_skip(*by_tree, skip);
            mpeg_buffer_skip(*by_lookup, skip);
            while (by_tree->bit_index < by_tree->length * 8) {
                const std::uint64_t at = by_tree->bit_index;
                ASSERT_EQ(mpeg_buffer_read_vlc(*by_lookup, t.lookup),
                          mpeg_buffer_read_vlc(*by_tree, t.lookup.tree))
                    << "round " << round << " at bit " << at;
                ASSERT_EQ(by_lookup->bit_index, by_tree->bit_index) << "round " << round << " at bit " << at;
            }
        }
    }
}

} // namespace
