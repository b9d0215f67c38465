/*
 * Turns blocks of Xbox IMA ADPCM into interleaved 16-bit samples. The public function works out
 * how many whole blocks to use, then has each channel of a block decoded into its own slots of a
 * scratch buffer that is appended to the result. Each block restarts from the predictor and index
 * in its header, so no state passes between blocks. The delta table is shared by all calls and
 * doesn't change once built.
 */
#include "extract/audio/ima_adpcm.h"

#include <algorithm>
#include <array>

namespace extract {

namespace {

constexpr int kImaIndexMost = 88;
// The header's predictor is the first of the 64 frames, so 63 nibbles supply the others.
constexpr std::size_t kImaNibbles = kXboxImaBlockFrames - 1; // the last nibble is never decoded

constexpr std::array<std::int32_t, 89> kImaSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Bit 3 of a nibble is its sign and doesn't affect the step index, so the second half repeats the
// first.
constexpr std::array<std::int32_t, 16> kImaIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                         -1, -1, -1, -1, 2, 4, 6, 8};

// The signed change of every (index, nibble) pair, made with the one multiplication the
// format uses, so the inner loop is two look-ups and a clamp.
struct ImaDeltaTable {
    std::array<std::array<std::int32_t, 16>, 89> delta{};
    ImaDeltaTable()
    {
        for (std::size_t index = 0; index < kImaSteps.size(); ++index) {
            for (std::uint32_t n = 0; n < 16; ++n) {
                // At index 0 the step is 7, so nibble 7 gives 15 * 7 >> 3 = 13. Shifting the step
                // separately for each bit would give 11, and the error would build up in the
                // predictor.
                const std::int32_t diff = (std::int32_t((n & 7) * 2 + 1) * kImaSteps[index]) >> 3;
                delta[index][n] = (n & 8) ? -diff : diff;
            }
        }
    }
};

const ImaDeltaTable& ima_delta_table()
{
    // Built on the first call; C++ makes that initialisation happen once even with several
    // threads.
    static const ImaDeltaTable table;
    return table;
}

// One channel's 64 frames of the block, written every channels samples from out.
void ima_decode_channel(const std::uint8_t* block, std::uint32_t channels, std::uint32_t c, std::int16_t* out)
{
    const ImaDeltaTable& table = ima_delta_table();
    const std::uint8_t* header = block + 4 * c;
    std::int32_t predictor = std::int16_t(std::uint16_t(header[0] | header[1] << 8));
    // The header byte can hold up to 255, which would index past the 89 steps.
    std::int32_t index = std::min<std::int32_t>(header[2], kImaIndexMost);
    out[0] = std::int16_t(predictor);
    const std::size_t word_stride = 4 * std::size_t(channels);
    // The channels' 4-byte headers come first, then their data in alternating 4-byte words.
    const std::uint8_t* words = block + word_stride + 4 * c;
    for (std::size_t j = 0; j < kImaNibbles; ++j) {
        // In stereo, nibble 8 of channel 0 is in byte 16 of the block: 8 bytes of headers, then
        // one word of each channel.
        const std::uint8_t byte = words[(j / 8) * word_stride + (j / 2) % 4];
        const std::uint32_t n = (j & 1) ? byte >> 4 : byte & 15;
        predictor = std::clamp(predictor + table.delta[std::size_t(index)][n], -32768, 32767);
        // Moved only after the delta is looked up: a nibble is scaled by the step in force before
        // it.
        index = std::clamp(index + kImaIndexSteps[n], 0, kImaIndexMost);
        out[(j + 1) * channels] = std::int16_t(predictor);
    }
}

} // namespace

std::vector<std::int16_t> decode_xbox_ima_adpcm(const std::uint8_t* data, std::size_t bytes,
                                                std::uint32_t channels, std::uint64_t frames_wanted)
{
    std::vector<std::int16_t> samples;
    if (channels == 0)
        return samples;
    const std::size_t block_bytes = kXboxImaBlockBytes * channels;
    const std::size_t blocks = bytes / block_bytes;
    if (blocks == 0 || frames_wanted == 0)
        return samples;
    // Capping the frames at what the blocks hold also keeps a huge request from overflowing the
    // multiplication by channels below.
    frames_wanted = std::min<std::uint64_t>(frames_wanted, blocks * kXboxImaBlockFrames);
    samples.reserve(blocks * kXboxImaBlockFrames * channels);
    std::vector<std::int16_t> block_samples(kXboxImaBlockFrames * channels);
    const std::uint64_t samples_wanted = frames_wanted * channels;
    for (std::size_t b = 0; b < blocks && samples.size() < samples_wanted; ++b) {
        const std::uint8_t* block = data + b * block_bytes;
        for (std::uint32_t c = 0; c < channels; ++c)
            ima_decode_channel(block, channels, c, block_samples.data() + c);
        samples.insert(samples.end(), block_samples.begin(), block_samples.end());
    }
    // Whole blocks are appended, so the last may overshoot: 100 mono frames wanted take two
    // blocks, 128 samples, cut back to 100.
    if (samples.size() > samples_wanted)
        samples.resize(std::size_t(samples_wanted));
    return samples;
}

} // namespace extract
