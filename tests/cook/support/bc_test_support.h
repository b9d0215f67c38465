#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bc_test {

using Block = std::vector<std::uint8_t>; // 64 bytes of RGBA

// Builds the encoder's tables at flavour 0 once per process.
void init_encoder();

// Seeded made-up blocks by kind: 0 noise, 1 gradient, 2 two colours, 3 near grey,
// 4 near black, 5 noise with translucent alpha.
Block make_block(int kind, std::mt19937& rng);

// Blocks of every kind in turn.
std::vector<Block> make_blocks(int count, std::uint32_t seed);

// Sum of squared R, G, B differences of 16 RGBA pixels.
std::uint32_t rgb_error(const std::uint8_t* a, const std::uint8_t* b);

// Decodes blocks with Pillow (n = 1 BC1, 3 BC3, 4 BC4, 5 BC5, 7 BC7): per block 16 pixels of
// 4 (BC1, BC3, BC7), 1 (BC4) or 3 (BC5) bytes. False with the reason on failure.
bool pillow_decode(int n, const std::vector<std::uint8_t>& blocks, std::vector<std::uint8_t>& pixels,
                   std::string& error);

} // namespace bc_test
