// The weapon-block builders over the input as one block asset: the muzzle row and the block
// text. A block is written exactly when the asset holds one, its stream 0 is the muzzle
// row, its text is balanced and held to a size its channel count gives.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "extract/fighters/weapon_blocks.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"

namespace {

// Past this a block's text only grows, with no new code reached.
constexpr std::size_t kWeaponFuzzMaxInput = 512;
// More channels than records fit in the input only repeat the zero channel's line.
constexpr std::uint64_t kWeaponFuzzMaxChannels = 64;

// One curve's longest text: 8,191 times of five digits, 3 x 8,191 + 1 values of fifteen
// characters.
constexpr std::uint64_t kWeaponFuzzCurveText = 64 + 8191 * 6 + (3 * 8191 + 1) * 16;

std::uint32_t weapon_fuzz_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t at)
{
    std::uint32_t value = 0;
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kWeaponFuzzMaxInput) {
        return 0;
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::uint64_t channels = 0;
    if (weapon_fuzz_u32(bytes, 0) >= 2) {
        const std::uint32_t k = weapon_fuzz_u32(bytes, 8);
        if (std::uint64_t{k} + 2 <= size) {
            channels = bytes[k] | (std::uint32_t{bytes[k + 1]} << 8);
        }
    }
    if (channels > kWeaponFuzzMaxChannels) {
        return 0;
    }
    const bool holds = size >= 4 && weapon_fuzz_u32(bytes, 0) != 0;
    int warnings = 0;
    std::string row;
    std::string block;
    {
        const qt_fuzz::QuietOutput quiet;
        row = extract::weapon_muzzle_row(5, bytes);
        block = extract::weapon_block_text(5, bytes, warnings);
    }
    if (!holds) {
        CHECK(row.empty() && block.empty() && warnings == 0);
        return 0;
    }
    CHECK(row.rfind("  (5", 0) == 0 && row.size() >= 6 && row.compare(row.size() - 2, 2, ")\n") == 0);
    CHECK(block.rfind("  (block 5 (points ", 0) == 0);
    CHECK(block.compare(block.size() - 2, 2, ")\n") == 0);
    CHECK(qt_fuzz::parens_balanced(row) && qt_fuzz::parens_balanced(block));
    // Stream 0 holds the muzzle row's points, unflipped.
    const std::string points = row.substr(4, row.size() - 6);
    CHECK(block.find("\n    (stream 0" + points + ")\n    (stream 1") != std::string::npos);

    CHECK(warnings >= 0 && static_cast<std::uint64_t>(warnings) <= 4 + channels);
    // Only a channel whose record starts inside the asset can name a curve.
    const std::uint64_t reading = std::min<std::uint64_t>(channels, size / 60 + 1);
    const std::uint64_t bound = 512 + 4 * 64 * 80 + channels * 160 + reading * 9 * (1 + kWeaponFuzzCurveText);
    CHECK(block.size() <= bound);
    return 0;
}
