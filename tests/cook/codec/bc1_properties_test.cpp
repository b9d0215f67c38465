/*
 * Checks what the BC1 encoder must hold to on any input, not which exact bytes it writes. Seeded
 * or computed blocks are encoded, decoded again, and scored as a squared RGB error against their
 * source pixels. Depending on the test, that score is held to a bound taken from other endpoints,
 * to a slower search, or to other decoders; the rest compare encoded bytes directly. Each test
 * calls init_encoder before it encodes anything.
 */
#include <gtest/gtest.h>

#include <squish.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_search.h"
#include "cook/codec/bc3_block.h"
#include "cook/support/bc_test_support.h"

namespace {

// Blocks in each of the two big sweeps. The first also divides by it, so its floor for two-colour
// blocks grows with the sweep.
constexpr int kSweep = 100000;

// The error of a palette with these endpoints when every pixel takes its best entry.
std::uint32_t best_entry_error(const bc_test::Block& px, const Rgb565& e0, const Rgb565& e1)
{
    // No choice of selectors can do better than this for the given endpoints, because each pixel
    // is free to take its nearest entry. Alpha plays no part.
    Rgb8 pal[4];
    bc1_four_color_palette(e0, e1, 0, pal);
    std::uint32_t total = 0;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t least = 0xffffffffu;
        for (const Rgb8& e : pal) {
            const int p[3] = {px[i * 4], px[i * 4 + 1], px[i * 4 + 2]};
            least = std::min(least, bc1_distance(p, e));
        }
        total += least;
    }
    return total;
}

// Block n lands at bytes n * 8 to n * 8 + 7, so callers can index the result by block. Both
// options are off, which is why the sweep below can insist on four-colour blocks.
std::vector<std::uint8_t> encode_all(const std::vector<bc_test::Block>& blocks, std::uint32_t level)
{
    std::vector<std::uint8_t> out(blocks.size() * 8);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        bc1_encode_block(level, &out[n * 8], blocks[n].data(), false, false, nullptr);
    }
    return out;
}

// Each block passes through the checks in order: four-colour form, agreement of two decoders, then
// quality. The ASSERTs stop at the first bad block, since later figures would mean little after
// it.
TEST(Bc1Properties, SeededSweepAtTheCookSettings)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(kSweep, 48);
    const auto encoded = encode_all(blocks, 10);
    std::vector<std::uint8_t> pillow;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(1, encoded, pillow, error)) << error;
    ASSERT_EQ(pillow.size(), blocks.size() * 64);

    int two_colour = 0;
    int worse_than_box = 0;
    std::uint64_t excess = 0;
    std::uint32_t worst_excess = 0;
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const bc_test::Block& px = blocks[n];
        const std::uint8_t* block = &encoded[n * 8];
        const int c0 = block[0] | (block[1] << 8);
        const int c1 = block[2] | (block[3] << 8);
        // Endpoints are stored low byte first. Only c0 > c1 selects the four-colour palette; equal
        // or ascending endpoints would make a decoder read the three-colour one, where code 3 is
        // black.
        ASSERT_GT(c0, c1) << "block " << n;

        std::uint8_t ours[64];
        bc1_decode_block(block, ours, true, 0);
        // All 64 bytes are compared, alpha included, so the error computed next describes what
        // Pillow shows as well.
        ASSERT_TRUE(std::equal(ours, ours + 64, &pillow[n * 64])) << "block " << n;
        const std::uint32_t err = bc_test::rgb_error(ours, px.data());

        // A block of exactly two colours does no worse than those colours as endpoints.
        std::vector<std::uint32_t> colours;
        for (int i = 0; i < 16; ++i) {
            // Red sits in bits 0 to 7, green in 8 to 15 and blue in 16 to 23. Alpha is left out,
            // so pixels that differ only in alpha count as one colour.
            const std::uint32_t c = px[i * 4] | (px[i * 4 + 1] << 8) | (px[i * 4 + 2] << 16);
            if (std::find(colours.begin(), colours.end(), c) == colours.end()) {
                colours.push_back(c);
            }
        }
        if (colours.size() == 2) {
            ++two_colour;
            // The shift by 16 needs no mask, as nothing is stored above bit 23.
            const Rgb565 a = bc1_quantise(colours[0] & 255, (colours[0] >> 8) & 255, colours[0] >> 16);
            const Rgb565 b = bc1_quantise(colours[1] & 255, (colours[1] >> 8) & 255, colours[1] >> 16);
            const std::uint32_t bound = best_entry_error(px, a, b);
            EXPECT_LE(err, bound) << "block " << n;
            std::uint8_t squished[64];
            squish::Decompress(squished, block, squish::kDxt1);
            // Only the error has to match squish here, not the decoded bytes.
            EXPECT_EQ(bc_test::rgb_error(squished, px.data()), err) << "block " << n;
        }

        // Measured, not held to a threshold: blocks that end worse than the corners of
        // their bounding box.
        int lo[3] = {255, 255, 255};
        int hi[3] = {0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                lo[ch] = std::min<int>(lo[ch], px[i * 4 + ch]);
                hi[ch] = std::max<int>(hi[ch], px[i * 4 + ch]);
            }
        }
        const std::uint32_t box =
            best_entry_error(px, bc1_quantise(lo[0], lo[1], lo[2]), bc1_quantise(hi[0], hi[1], hi[2]));
        // The values are unsigned, so the subtraction is done only where err is larger; otherwise
        // it would wrap to a huge excess.
        if (err > box) {
            ++worse_than_box;
            excess += err - box;
            worst_excess = std::max(worst_excess, err - box);
        }
    }
    // Guards against an empty check: more than 10000 of the 100000 blocks must have reached the
    // two-colour bound above.
    EXPECT_GT(two_colour, kSweep / 10);
    std::cout << "bc1 level 10: " << worse_than_box << " of " << kSweep
              << " blocks decode worse than their bounding-box corners, by "
              << (worse_than_box ? static_cast<double>(excess) / worse_than_box : 0.0)
              << " on average (squared error), at most " << worst_excess << "\n";
}

// On a smooth gradient, where each channel moves by less than one 5:6:5 step across a
// block (blocks from all over a 1024 x 1024 one), every level that tries a prefix of the
// priority lists (1 to 32 orderings) keeps close to what trying every ordering reaches
// under the same flags.
TEST(Bc1Properties, PriorityListsKeepSmoothGradientsNearEveryOrdering)
{
    bc_test::init_encoder();
    std::vector<bc_test::Block> blocks;
    for (int by = 0; by < 32; ++by) {
        for (int bx = 0; bx < 32; ++bx) {
            bc_test::Block px(64);
            for (int i = 0; i < 16; ++i) {
                // Takes one 4 x 4 block from the corner of each 32 x 32 tile, 1024 blocks in all.
                // The last tile starts at 31 * 32 = 992, so x reaches 995 and red 995 * 255 / 1023
                // = 248.
                const int x = bx * 32 + i % 4;
                const int y = by * 32 + i / 4;
                px[i * 4] = static_cast<std::uint8_t>(x * 255 / 1023);
                px[i * 4 + 1] = static_cast<std::uint8_t>(y * 255 / 1023);
                px[i * 4 + 2] = static_cast<std::uint8_t>((x + y) * 255 / 2046);
                px[i * 4 + 3] = 255;
            }
            blocks.push_back(px);
        }
    }
    struct Case {
        std::uint32_t level;
        std::uint32_t flags; // the level's own flags
        double slack;        // error allowed over every ordering's
    };
    // 0.2, 0.13 and 0.09 dB.
    const Case cases[] = {{6, 0x86, 1.05}, {8, 0x86, 1.03}, {10, 0x6, 1.02}, {12, 0x6, 1.02}};
    for (const Case& c : cases) {
        // Errors are summed over all blocks before they are compared, so a single block may fall
        // behind its exhaustive result as long as the total stays within the slack.
        std::uint64_t listed = 0;
        std::uint64_t every = 0;
        for (const auto& px : blocks) {
            std::uint8_t out[8];
            std::uint8_t decoded[64];
            bc1_encode_block(c.level, out, px.data(), false, false, nullptr);
            bc1_decode_block(out, decoded, true, 0);
            listed += bc_test::rgb_error(decoded, px.data());
            // Same flags as the level plus kBc1AllOrderings, so the two sums differ by the search
            // and not by the other settings.
            bc1_encode_block_flags(out, px.data(), c.flags | kBc1AllOrderings, 1, 1, nullptr);
            bc1_decode_block(out, decoded, true, 0);
            every += bc_test::rgb_error(decoded, px.data());
        }
        EXPECT_LE(static_cast<double>(listed), static_cast<double>(every) * c.slack)
            << "level " << c.level << ": " << listed << " against " << every;
    }
}

// The alpha half is the first eight bytes of a BC3 block, with its endpoints in bytes 0 and 1.
// Descending endpoints select the eight-value form; equal ones are let through here.
TEST(Bc1Properties, Bc3AlphaEndpointsDescend)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(kSweep, 49);
    for (const auto& px : blocks) {
        // The fast colour half keeps the sweep quick; the alpha half is the same.
        std::uint8_t out[16];
        bc3_encode_block_flags(out, px.data(), 0, 1);
        ASSERT_GE(out[0], out[1]);
    }
}

// 20 is the first level past the range and 4294967295 the largest the parameter can hold, so both
// ends of the fallback are tried, under all four option pairs.
TEST(Bc1Properties, LevelsAboveNineteenActAsFive)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(6000, 50);
    for (const auto& px : blocks) {
        for (int options = 0; options < 4; ++options) {
            const bool three = options & 1;
            const bool black = options & 2;
            std::uint8_t five[8];
            bc1_encode_block(5, five, px.data(), three, black, nullptr);
            for (std::uint32_t level : {20u, 255u, 4294967295u}) {
                std::uint8_t out[8];
                bc1_encode_block(level, out, px.data(), three, black, nullptr);
                ASSERT_TRUE(std::equal(out, out + 8, five)) << "level " << level;
            }
        }
    }
}

// Encoding must not depend on which thread runs it or on what that thread encoded before.
TEST(Bc1Properties, EightThreadsGiveTheBytesOfOne)
{
    bc_test::init_encoder();
    const auto all = bc_test::make_blocks(16000, 51);
    for (std::uint32_t level : {10u, 18u}) {
        // Level 18 is slow enough that fewer blocks make the point.
        const std::vector<bc_test::Block> blocks(all.begin(), all.begin() + (level == 18 ? 2000 : 16000));
        const auto one = encode_all(blocks, level);
        std::vector<std::uint8_t> many(one.size());
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            // Thread t takes blocks t, t + 8, t + 16 and so on, so no two threads write the same
            // eight bytes and no lock is needed. t is captured by value because the loop changes
            // it while threads run.
            threads.emplace_back([&, t] {
                for (std::size_t n = static_cast<std::size_t>(t); n < blocks.size(); n += 8) {
                    bc1_encode_block(level, &many[n * 8], blocks[n].data(), level == 18, level == 18,
                                     nullptr);
                }
            });
        }
        for (auto& th : threads) {
            th.join();
        }
        // The workers turn both options on at level 18, while encode_all leaves them off, so there
        // `one` serves only for its size and a matching single-threaded run is made.
        if (level == 18) {
            // The same options on one thread.
            std::vector<std::uint8_t> single(one.size());
            for (std::size_t n = 0; n < blocks.size(); ++n) {
                bc1_encode_block(level, &single[n * 8], blocks[n].data(), true, true, nullptr);
            }
            EXPECT_EQ(many, single);
        } else {
            EXPECT_EQ(many, one);
        }
    }
}

} // namespace
