#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/support/bc_test_support.h"

namespace {

// FNV-1a over every block the encoder writes at one level and option pair, so that a
// change meant only to speed the encoder up shows any output it moves.
std::uint64_t fnv1a(std::uint64_t h, const std::uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    }
    return h;
}

// Smooth ramps moving each channel by at most a few steps across the block: the kind the
// cluster fit's priority lists decide, which the general made-up blocks rarely give.
std::vector<bc_test::Block> smooth_blocks(int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<bc_test::Block> blocks;
    blocks.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        bc_test::Block b(64, 255);
        int base[3];
        int dx[3];
        int dy[3];
        for (int ch = 0; ch < 3; ++ch) {
            base[ch] = pick(0, 250);
            dx[ch] = pick(0, 3);
            dy[ch] = pick(0, 3);
        }
        for (int i = 0; i < 16; ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                const int v = base[ch] + (dx[ch] * (i % 4) + dy[ch] * (i / 4)) / 3;
                b[i * 4 + ch] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

struct LevelHashes {
    std::uint64_t plain;       // neither option
    std::uint64_t three_color; // three-colour blocks allowed
    std::uint64_t black;       // black for dark pixels
    std::uint64_t both;
};

// Blocks hashed per level: all of them where a block is cheap, fewer at the searching
// levels so that the test stays short under the sanitizers.
constexpr int kBlocksAt[20] = {40000, 40000, 40000, 40000, 40000, 20000, 20000, 20000, 20000, 2000,
                               2000,  2000,  2000,  500,   500,   500,   500,   500,   500,   100};

// Taken from the encoder as it stood before its speed work; the output must not move.
constexpr LevelHashes kExpected[20] = {
    {0x5b91d5303ed2560bull, 0x5b91d5303ed2560bull, 0x5b91d5303ed2560bull, 0x5b91d5303ed2560bull},
    {0x88ff4ffda541a4c0ull, 0x88ff4ffda541a4c0ull, 0x88ff4ffda541a4c0ull, 0x88ff4ffda541a4c0ull},
    {0xfd68928fb16575cdull, 0xfd68928fb16575cdull, 0xfd68928fb16575cdull, 0xfd68928fb16575cdull},
    {0x115c6fe419be8680ull, 0x115c6fe419be8680ull, 0x115c6fe419be8680ull, 0x115c6fe419be8680ull},
    {0xeba478f8f84b84b2ull, 0xeba478f8f84b84b2ull, 0xeba478f8f84b84b2ull, 0xeba478f8f84b84b2ull},
    {0xd387498e99e52855ull, 0x7b00f15ff655f0a9ull, 0xad8859926bf82fcfull, 0x452c2bb36ab42e3eull},
    {0x82c0c3e7fa7639b8ull, 0x6d966f66d42d3097ull, 0x516025af00db5423ull, 0x1d6ffdbb989ac848ull},
    {0xe61ffb69adc5644eull, 0x8346fa3c996308f8ull, 0x78daa7b17d3a9c4full, 0x49696a65ab581dcbull},
    {0x07d43b413921ee97ull, 0x8dbadd83413a3251ull, 0x9eb02908d4fe5b89ull, 0x35f401086bdeca58ull},
    {0xd28b4151aa6b6d7cull, 0xbd4984baa63b459eull, 0xe1b6aa53cbe956e9ull, 0xf50b4b0a92831ed3ull},
    {0x820dd26b165761ecull, 0xa0db70d7e38eaa77ull, 0x37a1de185fa06fbeull, 0x09b83a50a58c1cbfull},
    {0x566b687c2d77a01eull, 0x5f2d24cb32c95f9eull, 0xf90ad70611a687faull, 0x993617b2044b77fdull},
    {0xf915167acaff17a4ull, 0x70173c51f550efb9ull, 0x942c0c40194ee1eaull, 0xd8050832f22cd2bdull},
    {0x2790a7c652c08109ull, 0x37505b4048317e74ull, 0x3572a1eae6f31c07ull, 0xeb22ff2fcbf684aeull},
    {0x3347f16a426a76adull, 0x1e1c1d71e18c5b51ull, 0x2b6394bff974bf2cull, 0xa2d10bed728988c8ull},
    {0x15f7d6f61990c662ull, 0x2ea9b0e4262f0bd9ull, 0xc1b29b42b86c7fadull, 0x57893d717921988dull},
    {0x3c58ab025f8eb1e9ull, 0x631ae0e1c2136328ull, 0x48e78e7628a42926ull, 0xe64051e3c8a89220ull},
    {0xf0cb555687affefbull, 0xf935cfc4471fd816ull, 0x5918494484d53617ull, 0x7e9ae51aa97e6117ull},
    {0x2ce4940175a68e9dull, 0x1c7e31474a2ad1b0ull, 0x084059c002d6edf9ull, 0x1a3af4bc212e95c2ull},
    {0xe6aa353101c10ec1ull, 0xea58a5beeac064d2ull, 0x132efc6b22d1a4f8ull, 0x02a0c88bee52651bull},
};

// The made-up blocks interleaved: every prefix holds every kind.
std::vector<bc_test::Block> hashed_blocks()
{
    std::vector<bc_test::Block> general = bc_test::make_blocks(30000, 88);
    std::vector<bc_test::Block> smooth = smooth_blocks(10000, 89);
    std::vector<bc_test::Block> blocks;
    blocks.reserve(general.size() + smooth.size());
    for (std::size_t i = 0; i < general.size(); ++i) {
        blocks.push_back(std::move(general[i]));
        if (i % 3 == 2) {
            blocks.push_back(std::move(smooth[i / 3]));
        }
    }
    return blocks;
}

TEST(Bc1OutputHash, EveryLevelAndOptionPairWritesTheSameBlocks)
{
    bc_test::init_encoder();
    const std::vector<bc_test::Block> blocks = hashed_blocks();
    ASSERT_EQ(blocks.size(), 40000u);
    for (std::uint32_t level = 0; level < 20; ++level) {
        std::uint64_t got[4];
        for (int option = 0; option < 4; ++option) {
            const bool three = (option & 1) != 0;
            const bool black = (option & 2) != 0;
            std::uint64_t h = 0xcbf29ce484222325ull;
            for (int n = 0; n < kBlocksAt[level]; ++n) {
                std::uint8_t out[8];
                bc1_encode_block(level, out, blocks[static_cast<std::size_t>(n)].data(), three, black,
                                 nullptr);
                h = fnv1a(h, out, 8);
            }
            got[option] = h;
        }
        const LevelHashes& want = kExpected[level];
        EXPECT_EQ(got[0], want.plain) << "level " << level;
        EXPECT_EQ(got[1], want.three_color) << "level " << level;
        EXPECT_EQ(got[2], want.black) << "level " << level;
        EXPECT_EQ(got[3], want.both) << "level " << level;
    }
}

} // namespace
