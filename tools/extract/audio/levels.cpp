#include "extract/audio/levels.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#include "extract/audio/number_text.h"

namespace extract {

namespace {

constexpr double kLevelsNone = -200.0;
constexpr double kLevelsFullScale = 32768.0;
constexpr double kLevelsFullScalePower = 1073741824.0; // 32768 squared

// One block's peak magnitude, clipped count and exact sum of squares.
struct LevelBlock {
    std::uint32_t peak = 0;
    std::uint64_t clipped = 0;
    std::uint64_t sum = 0;
};

// Eight samples a step: a pair's squares add to at most 2^31, which a 32-bit lane holds
// unsigned, so the sum stays exact; the tail runs one sample at a time. The samples are the
// little-endian bytes of the block, as in memory on this machine.
LevelBlock levels_block(const std::uint8_t* bytes, std::size_t n)
{
    static_assert(std::endian::native == std::endian::little);
    __m128i high = _mm_setzero_si128();
    __m128i low = _mm_setzero_si128();
    __m128i clipped = _mm_setzero_si128();
    __m128i sum = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi16(32767);
    const __m128i bottom = _mm_set1_epi16(-32768);
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
        high = _mm_max_epi16(high, v);
        low = _mm_min_epi16(low, v);
        // A lane's count stays below 2^15: a block holds at most 4,096 samples.
        clipped = _mm_sub_epi16(clipped, _mm_cmpeq_epi16(v, top));
        clipped = _mm_sub_epi16(clipped, _mm_cmpeq_epi16(v, bottom));
        const __m128i squares = _mm_madd_epi16(v, v);
        sum = _mm_add_epi64(sum, _mm_unpacklo_epi32(squares, zero));
        sum = _mm_add_epi64(sum, _mm_unpackhi_epi32(squares, zero));
    }
    alignas(16) std::int16_t highs[8];
    alignas(16) std::int16_t lows[8];
    alignas(16) std::uint16_t counts[8];
    alignas(16) std::uint64_t sums[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
    _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
    _mm_store_si128(reinterpret_cast<__m128i*>(counts), clipped);
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
    std::int32_t most = 0;
    std::int32_t least = 0;
    LevelBlock block;
    for (int k = 0; k < 8; ++k) {
        most = std::max<std::int32_t>(most, highs[k]);
        least = std::min<std::int32_t>(least, lows[k]);
        block.clipped += counts[k];
    }
    block.sum = sums[0] + sums[1];
    for (; i < n; ++i) {
        const std::int32_t v = std::int16_t(std::uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8));
        most = std::max(most, v);
        least = std::min(least, v);
        block.clipped += (v == 32767) | (v == -32768);
        block.sum += std::uint32_t(v * v);
    }
    block.peak = std::uint32_t(std::max(most, -least));
    return block;
}

// The walk over the n samples of the bytes. The sum is the sequential double sum of the
// squares. Integer squares add exactly while the total stays below 2^53, so a block whose
// exact sum keeps it there is added at once; only past that do the additions round, and
// then they run one by one.
LevelSummary levels_measure(const std::uint8_t* bytes, std::size_t n)
{
    LevelSummary level;
    if (n == 0)
        return level;
    constexpr std::size_t kBlock = 4096;
    constexpr double kExactDoubleLimit = 9007199254740992.0; // 2^53
    std::uint32_t peak = 0;
    double sum = 0.0;
    for (std::size_t begin = 0; begin < n; begin += kBlock) {
        const std::size_t end = std::min(n, begin + kBlock);
        const LevelBlock block = levels_block(bytes + 2 * begin, end - begin);
        peak = std::max(peak, block.peak);
        level.clipped += block.clipped;
        if (sum + double(block.sum) < kExactDoubleLimit) {
            sum += double(block.sum);
        } else {
            for (std::size_t i = begin; i < end; ++i) {
                const double v = std::int16_t(std::uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8));
                sum += v * v;
            }
        }
    }
    if (peak > 0) {
        level.peak_db = 20.0 * std::log10(double(peak) / kLevelsFullScale);
        level.rms_db = 10.0 * std::log10((sum / double(n)) / kLevelsFullScalePower);
    }
    return level;
}

} // namespace

LevelSummary measure_peak_level(std::span<const std::int16_t> samples)
{
    return levels_measure(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size());
}

LevelSummary measure_peak_level_bytes(std::span<const std::uint8_t> sample_bytes)
{
    return levels_measure(sample_bytes.data(), sample_bytes.size() / 2);
}

std::string write_peak_db(const LevelSummary& level)
{
    if (level.peak_db <= kLevelsNone)
        return "(silent)";
    std::string text =
        "(peak-db " + fixed_text(level.peak_db, 2) + ") (rms-db " + fixed_text(level.rms_db, 2) + ")";
    if (level.clipped > 0)
        text += " (clipped " + std::to_string(level.clipped) + ")";
    return text;
}

} // namespace extract
