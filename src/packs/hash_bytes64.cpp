/*
 * Folds the input into a 64-bit state eight bytes at a time, adds the zero-padded tail and then
 * mixes the state. Words are loaded in the machine's byte order, so the result depends on it.
 */
#include "packs/hash_bytes64.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kHashBytesGolden = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kSeed = 0x243f6a8885a308d3ull;
constexpr std::uint64_t kBlockMultiplier = 0xc2b2ae3d27d4eb4full;
constexpr std::uint64_t kFmix1 = 0xff51afd7ed558ccdull;
constexpr std::uint64_t kFmix2 = 0xc4ceb9fe1a85ec53ull;

} // namespace

std::uint64_t hash_bytes64(const void* bytes, std::uint64_t length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The length goes into the start state because the tail is zero-padded: without it, "ab" and
    // "ab" followed by a zero byte would hash alike.
    std::uint64_t h = (length * kHashBytesGolden) ^ kSeed;
    std::uint64_t blocks = length / 8;
    for (std::uint64_t i = 0; i < blocks; ++i) {
        std::uint64_t w;
        std::memcpy(&w, p + i * 8, 8);
        h = std::rotl((w * kHashBytesGolden) ^ h, 27) * kBlockMultiplier;
    }
    std::uint64_t t = 0;
    if (std::uint64_t tail = length % 8; tail != 0) {
        // For 19 bytes, two blocks are done and the 3 bytes from offset 16 land in t; the rest
        // stays zero.
        std::memcpy(&t, p + blocks * 8, tail);
    }
    h ^= t * kHashBytesGolden;
    h ^= h >> 33;
    h *= kFmix1;
    h ^= h >> 33;
    h *= kFmix2;
    h ^= h >> 33;
    return h;
}
