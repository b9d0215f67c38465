/*
 * Helpers for block compression tests: seeded RGBA blocks of several characters, a squared error
 * to compare pixels, and a decoder run outside the process through Pillow as a second opinion.
 * init_encoder must run before the BC1 encoder's tables are used.
 */
#include "cook/support/bc_test_support.h"

#include "cook/codec/bc1_block.h"
#include "support/test_support.h"

#include <cstdlib>
#include <mutex>

namespace bc_test {

void init_encoder()
{
    // call_once makes threads that arrive together wait until the tables are complete.
    static std::once_flag once;
    std::call_once(once, [] { bc1_encoder_init(0); });
}

Block make_block(int kind, std::mt19937& rng)
{
    auto byte = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    Block b(64, 255);
    // Both colours and the spread are drawn for every kind, used or not. Adding, removing or
    // moving a draw changes this block's later values and all blocks made afterwards from the same
    // rng.
    int base[2][3];
    for (auto& c : base) {
        for (int& ch : c) {
            ch = byte(0, 255);
        }
    }
    const int spread = byte(1, 60);
    for (int i = 0; i < 16; ++i) {
        std::uint8_t* p = &b[i * 4];
        switch (kind) {
        case 1: {
            // t runs from 0 to 3 * 3 + 3 = 12 of 15, faster across than down. With a channel going
            // from 0 to 150, the last pixel is 150 * 12 / 15 = 120, give or take 2.
            const int t = (i % 4) * 3 + (i / 4);
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = clamp(base[0][ch] + (base[1][ch] - base[0][ch]) * t / 15 + byte(-2, 2));
            }
            break;
        }
        case 2: {
            const int which = byte(0, 1);
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = static_cast<std::uint8_t>(base[which][ch]);
            }
            break;
        }
        case 3: {
            // The grey level is drawn per pixel, so brightness jumps while the channels stay
            // within 6 of each other.
            const int g = byte(0, 255);
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = clamp(g + byte(-3, 3));
            }
            break;
        }
        case 4:
            for (int ch = 0; ch < 3; ++ch) {
                // About one channel in four takes the full range, which puts bright outliers among
                // the dark values.
                p[ch] = static_cast<std::uint8_t>(byte(0, 3) == 0 ? byte(0, 255) : byte(0, 6));
            }
            break;
        default:
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = clamp(base[0][ch] + byte(-spread, spread));
            }
            if (kind == 5) {
                p[3] = static_cast<std::uint8_t>(byte(0, 255));
            }
            break;
        }
    }
    return b;
}

std::vector<Block> make_blocks(int count, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<Block> blocks;
    blocks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // At least six blocks are needed to meet every kind. One rng runs through them all, so a
        // shorter list is a prefix of a longer one with the same seed.
        blocks.push_back(make_block(i % 6, rng));
    }
    return blocks;
}

std::uint32_t rgb_error(const std::uint8_t* a, const std::uint8_t* b)
{
    std::uint32_t total = 0;
    for (int i = 0; i < 16; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            const int d = a[i * 4 + ch] - b[i * 4 + ch];
            // The largest total, 48 * 255 * 255 = 3121200, fits easily in 32 bits.
            total += static_cast<std::uint32_t>(d * d);
        }
    }
    return total;
}

bool pillow_decode(int n, const std::vector<std::uint8_t>& blocks, std::vector<std::uint8_t>& pixels,
                   std::string& error)
{
    qt_test::TempDir dir;
    const auto in = dir / "blocks.bin";
    const auto out = dir / "pixels.bin";
    qt_test::write_file(in, std::string(blocks.begin(), blocks.end()));
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_PILLOW_DECODE + "' " +
                                std::to_string(n) + " '" + in.string() + "' '" + out.string() + "'";
    // On failure pixels is left as it was and error carries the whole command, ready to run by
    // hand.
    if (std::system(command.c_str()) != 0) {
        error = "pillow decode failed: " + command;
        return false;
    }
    const std::string bytes = qt_test::read_file(out);
    pixels.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace bc_test
