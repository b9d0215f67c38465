#include "setup/fnv1a64.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QT_FNV1A64_WIDE 1
#endif

// The wide form. Split the state h into its low byte m and the rest. With v_i = m_(i-1) ^ b_i,
// byte i adds v_i - m_(i-1) to h before the multiply, and m_(i-1) = 179 v_(i-1) mod 256
// (179 is p's low byte), so after n bytes
//   h_n = p^n (h_0 - m_0) + m_n + sum over i of p^(n-i) F(v_i),  F(v) = p v - (179 v mod 256):
// a sum of table values once every v_i is known. The low bytes follow
// m_i = 179 (m_(i-1) ^ b_i) mod 256, and bit k of 179 v is bit k of v xor a function of v's
// lower bits; so, from the lowest bit up, bit k of every m_i of a block is a running xor of
// terms already known. The vector unit takes a block of 256 bytes as eight 256-bit planes,
// one per bit, and the plain unit sums the table values 8 bytes a step.

namespace {

#ifdef QT_FNV1A64_WIDE

std::uint64_t fnv_wide_power(std::uint64_t base, std::uint64_t exponent)
{
    std::uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0)
            result *= base;
        base *= base;
    }
    return result;
}

constexpr std::size_t kFnvWideBlock = 256;
// Two blocks at once: the second's running xors wait only for the first's last bits, so the
// two chains of the bit steps overlap.
constexpr std::size_t kFnvWidePair = 2 * kFnvWideBlock;

#define QT_FNV_AVX2 __attribute__((target("avx2")))

// Entry f: 64-bit lane q all ones where bit q of f is set.
alignas(32) const std::uint64_t kFnvWideFlipWords[16][4] = {
    {0, 0, 0, 0},         {~0ULL, 0, 0, 0},         {0, ~0ULL, 0, 0},         {~0ULL, ~0ULL, 0, 0},
    {0, 0, ~0ULL, 0},     {~0ULL, 0, ~0ULL, 0},     {0, ~0ULL, ~0ULL, 0},     {~0ULL, ~0ULL, ~0ULL, 0},
    {0, 0, 0, ~0ULL},     {~0ULL, 0, 0, ~0ULL},     {0, ~0ULL, 0, ~0ULL},     {~0ULL, ~0ULL, 0, ~0ULL},
    {0, 0, ~0ULL, ~0ULL}, {~0ULL, 0, ~0ULL, ~0ULL}, {0, ~0ULL, ~0ULL, ~0ULL}, {~0ULL, ~0ULL, ~0ULL, ~0ULL}};
const __m256i* const kFnvWideFlips = reinterpret_cast<const __m256i*>(kFnvWideFlipWords);

QT_FNV_AVX2 inline __m256i fnv_wide_majority(__m256i a, __m256i b, __m256i c)
{
    return _mm256_or_si256(_mm256_and_si256(a, b), _mm256_and_si256(c, _mm256_xor_si256(a, b)));
}

// The planes of v = m_(i-1) ^ b_i found so far and the carries of 179 v taken as
// v + (v << 1) + (v << 4) + (v << 5) + (v << 7), one lane per byte of the block.
struct FnvWideBits {
    __m256i v[8];
    __m256i carry1; // into v + (v << 1)
    __m256i carry4; // into that + (v << 4)
    __m256i carry5; // into that + (v << 5)
};

// Bit k of the block's v from its input plane; low is bit k of the low byte before the block,
// left as that of the block's last byte.
QT_FNV_AVX2 inline void fnv_wide_bit(FnvWideBits& bits, int k, __m256i input, unsigned& low)
{
    const __m256i zero = _mm256_setzero_si256();
    if (k == 0) {
        bits.carry1 = zero;
        bits.carry4 = zero;
        bits.carry5 = zero;
    }
    // Bit k of 179 v without v's own bit k: the lower bits' part and the carries.
    __m256i lower = zero;
    if (k >= 1)
        lower = _mm256_xor_si256(bits.v[k - 1], bits.carry1);
    if (k >= 4)
        lower = _mm256_xor_si256(lower, _mm256_xor_si256(bits.v[k - 4], bits.carry4));
    if (k >= 5)
        lower = _mm256_xor_si256(lower, _mm256_xor_si256(bits.v[k - 5], bits.carry5));
    if (k == 7)
        lower = _mm256_xor_si256(lower, bits.v[0]);
    // m_i = m_(i-1) ^ b_i ^ lower_i: a running xor along the lanes, within each 64-bit word,
    // then over the words before it (their top bits, on the plain unit) and the bit before
    // the block.
    __m256i x = _mm256_xor_si256(input, lower);
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 1));
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 2));
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 4));
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 8));
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 16));
    x = _mm256_xor_si256(x, _mm256_slli_epi64(x, 32));
    const unsigned tops = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(x)));
    const unsigned running = (tops ^ (tops << 1) ^ (tops << 2) ^ (tops << 3)) & 0xF;
    const unsigned flips = ((running << 1) & 0xF) ^ (0xF * low);
    low ^= running >> 3;
    const __m256i m = _mm256_xor_si256(x, _mm256_load_si256(&kFnvWideFlips[flips]));
    const __m256i v = _mm256_xor_si256(m, lower);
    bits.v[k] = v;
    const __m256i below = k >= 1 ? bits.v[k - 1] : zero;
    const __m256i sum1 = _mm256_xor_si256(_mm256_xor_si256(v, below), bits.carry1);
    bits.carry1 = fnv_wide_majority(v, below, bits.carry1);
    if (k >= 4) {
        const __m256i sum4 = _mm256_xor_si256(_mm256_xor_si256(sum1, bits.v[k - 4]), bits.carry4);
        bits.carry4 = fnv_wide_majority(sum1, bits.v[k - 4], bits.carry4);
        if (k >= 5)
            bits.carry5 = fnv_wide_majority(sum4, bits.v[k - 5], bits.carry5);
    }
}

// Plane k word c: bit j is bit k of byte 32 c + j.
QT_FNV_AVX2 inline void fnv_wide_planes(const std::uint8_t* block, std::uint32_t (&planes)[8][8])
{
    for (int c = 0; c < 8; ++c) {
        __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * c));
        for (int k = 7; k >= 0; --k) {
            planes[k][c] = static_cast<std::uint32_t>(_mm256_movemask_epi8(x));
            x = _mm256_add_epi8(x, x);
        }
    }
}

// An 8 x 8 bit square per 64-bit lane turned over its diagonal: bit c of byte r goes to bit
// r of byte c.
template <int Delta, long long Mask>
QT_FNV_AVX2 inline __m256i fnv_wide_swap(__m256i x)
{
    const __m256i t =
        _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(x, Delta), x), _mm256_set1_epi64x(Mask));
    return _mm256_xor_si256(_mm256_xor_si256(x, t), _mm256_slli_epi64(t, Delta));
}

QT_FNV_AVX2 inline __m256i fnv_wide_turn(__m256i x)
{
    x = fnv_wide_swap<7, 0x00AA00AA00AA00AALL>(x);
    x = fnv_wide_swap<14, 0x0000CCCC0000CCCCLL>(x);
    return fnv_wide_swap<28, 0x00000000F0F0F0F0LL>(x);
}

// The planes back to 256 bytes: gather byte j of every plane into one 64-bit word (the
// unpacks), turn each word's square, and store word j as bytes 8 j to 8 j + 7.
QT_FNV_AVX2 inline void fnv_wide_bytes(const __m256i (&planes)[8], std::uint8_t* out)
{
    __m256i pairs[8];
    for (int k = 0; k < 4; ++k) {
        pairs[2 * k] = _mm256_unpacklo_epi8(planes[2 * k], planes[2 * k + 1]);
        pairs[2 * k + 1] = _mm256_unpackhi_epi8(planes[2 * k], planes[2 * k + 1]);
    }
    // pairs[2k + h]: planes 2k, 2k + 1 at bytes 8h to 8h + 7 of each 128-bit half.
    __m256i quads[8];
    for (int h = 0; h < 2; ++h) {
        for (int g = 0; g < 2; ++g) {
            quads[4 * g + 2 * h] = _mm256_unpacklo_epi16(pairs[4 * g + h], pairs[4 * g + 2 + h]);
            quads[4 * g + 2 * h + 1] = _mm256_unpackhi_epi16(pairs[4 * g + h], pairs[4 * g + 2 + h]);
        }
    }
    // quads[4g + q]: planes 4g to 4g + 3 at bytes 4q to 4q + 3 of each half.
    for (int q = 0; q < 4; ++q) {
        const __m256i first = fnv_wide_turn(_mm256_unpacklo_epi32(quads[q], quads[4 + q]));
        const __m256i second = fnv_wide_turn(_mm256_unpackhi_epi32(quads[q], quads[4 + q]));
        // Words for bytes 4q, 4q + 1 (first) and 4q + 2, 4q + 3 (second) of each half.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32 * q), _mm256_castsi256_si128(first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32 * q + 16), _mm256_castsi256_si128(second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 128 + 32 * q), _mm256_extracti128_si256(first, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 128 + 32 * q + 16),
                         _mm256_extracti128_si256(second, 1));
    }
}

// F(v) = p v - (179 v mod 256) times p^r: row r of the table weighs the byte r places
// before the end of an 8-byte step.
struct FnvWideTerms {
    std::uint64_t row[8][256];
};

constexpr FnvWideTerms fnv_wide_terms()
{
    FnvWideTerms terms{};
    for (std::uint64_t v = 0; v < 256; ++v) {
        std::uint64_t term = kFnv1a64Prime * v - ((v * 179) & 0xff);
        for (int r = 0; r < 8; ++r) {
            terms.row[r][v] = term;
            term *= kFnv1a64Prime;
        }
    }
    return terms;
}

constexpr FnvWideTerms kFnvWideTerms = fnv_wide_terms();

QT_FNV_AVX2 std::uint64_t fnv_wide_avx2(const std::uint8_t* bytes, std::size_t length)
{
    const std::size_t pairs = length / kFnvWidePair;
    const std::uint64_t p8 = fnv_wide_power(kFnv1a64Prime, 8);
    std::uint64_t sum = 0;
    unsigned low[8];
    for (int k = 0; k < 8; ++k)
        low[k] = (kFnv1a64Basis >> k) & 1;
    alignas(32) std::uint8_t vs[kFnvWidePair];
    alignas(32) std::uint32_t in_a[8][8];
    alignas(32) std::uint32_t in_b[8][8];
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const std::uint8_t* in = bytes + pair * kFnvWidePair;
        fnv_wide_planes(in, in_a);
        fnv_wide_planes(in + kFnvWideBlock, in_b);
        FnvWideBits bits_a;
        FnvWideBits bits_b;
        for (int k = 0; k < 8; ++k) {
            fnv_wide_bit(bits_a, k, _mm256_load_si256(reinterpret_cast<__m256i*>(in_a[k])), low[k]);
            fnv_wide_bit(bits_b, k, _mm256_load_si256(reinterpret_cast<__m256i*>(in_b[k])), low[k]);
        }
        fnv_wide_bytes(bits_a.v, vs);
        fnv_wide_bytes(bits_b.v, vs + kFnvWideBlock);
        for (std::size_t i = 0; i < kFnvWidePair; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, vs + i, 8);
            const std::uint64_t step =
                kFnvWideTerms.row[7][eight & 0xff] + kFnvWideTerms.row[6][(eight >> 8) & 0xff] +
                kFnvWideTerms.row[5][(eight >> 16) & 0xff] + kFnvWideTerms.row[4][(eight >> 24) & 0xff] +
                kFnvWideTerms.row[3][(eight >> 32) & 0xff] + kFnvWideTerms.row[2][(eight >> 40) & 0xff] +
                kFnvWideTerms.row[1][(eight >> 48) & 0xff] + kFnvWideTerms.row[0][eight >> 56];
            sum = sum * p8 + step;
        }
    }
    const std::size_t done = pairs * kFnvWidePair;
    if (done == 0)
        return fnv1a64_bytewise(bytes, length, kFnv1a64Basis);
    // h = p^n (h_0 - m_0) + m_n + sum, m_n the low byte after the last v.
    const std::uint64_t last = (static_cast<std::uint64_t>(vs[kFnvWidePair - 1]) * 179) & 0xff;
    const std::uint64_t hash =
        fnv_wide_power(kFnv1a64Prime, done) * (kFnv1a64Basis & ~std::uint64_t{0xff}) + last + sum;
    return fnv1a64_bytewise(bytes + done, length - done, hash);
}

#undef QT_FNV_AVX2

#endif

// Below this the bytewise pass is as quick.
constexpr std::size_t kFnvWideFrom = 4096;

} // namespace

std::uint64_t fnv1a64_bytewise(const std::uint8_t* bytes, std::size_t length, std::uint64_t hash)
{
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= bytes[i];
        hash *= kFnv1a64Prime;
    }
    return hash;
}

bool fnv1a64_wide_available()
{
#ifdef QT_FNV1A64_WIDE
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
#else
    return false;
#endif
}

std::uint64_t fnv1a64_wide(const std::uint8_t* bytes, std::size_t length)
{
#ifdef QT_FNV1A64_WIDE
    if (fnv1a64_wide_available())
        return fnv_wide_avx2(bytes, length);
#endif
    return fnv1a64_bytewise(bytes, length, kFnv1a64Basis);
}

std::uint64_t fnv1a64(const std::uint8_t* bytes, std::size_t length)
{
    if (length >= kFnvWideFrom && fnv1a64_wide_available())
        return fnv1a64_wide(bytes, length);
    return fnv1a64_bytewise(bytes, length, kFnv1a64Basis);
}

#undef QT_FNV1A64_WIDE
