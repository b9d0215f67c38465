#include "audio/mpeg/mpeg_idct.h"

#include <emmintrin.h>

namespace {

// One eight-point pass over the values at at[0], at[step], ... at[7 * step]. The sums run
// in 64 bits so that a damaged block can't overflow them.
template <bool last>
void idct_pass(std::int32_t* at, int step)
{
    std::int64_t c0 = at[0], c1 = at[step], c2 = at[2 * step], c3 = at[3 * step];
    std::int64_t c4 = at[4 * step], c5 = at[5 * step], c6 = at[6 * step], c7 = at[7 * step];
    std::int64_t b1 = c4;
    std::int64_t b3 = c2 + c6;
    std::int64_t b4 = c5 - c3;
    std::int64_t t1 = c1 + c7;
    std::int64_t t2 = c3 + c5;
    std::int64_t b6 = c1 - c7;
    std::int64_t b7 = t1 + t2;
    std::int64_t x4 = ((b6 * 473 - b4 * 196 + 128) >> 8) - b7;
    std::int64_t x0 = x4 - (((t1 - t2) * 362 + 128) >> 8);
    std::int64_t x1 = c0 - b1;
    std::int64_t x2 = (((c2 - c6) * 362 + 128) >> 8) - b3;
    std::int64_t x3 = c0 + b1;
    std::int64_t y3 = x1 + x2;
    std::int64_t y4 = x3 + b3;
    std::int64_t y5 = x1 - x2;
    std::int64_t y6 = x3 - b3;
    std::int64_t y7 = -x0 - ((b4 * 473 + b6 * 196 + 128) >> 8);
    std::int64_t out[8] = {b7 + y4, x4 + y3, y5 - x0, y6 - y7, y6 + y7, x0 + y5, y3 - x4, y4 - b7};
    for (int k = 0; k < 8; ++k) {
        std::int64_t v = last ? (out[k] + 128) >> 8 : out[k];
        // Only a damaged block leaves the 32-bit range; it is damaged either way.
        v = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v);
        at[k * step] = static_cast<std::int32_t>(v);
    }
}

// A pass over values of which only the first may be non-zero gives that value everywhere
// (rounded on the last pass), as the full pass does: its rounding terms all vanish on zeros.
template <bool last>
void idct_pass_flat(std::int32_t* at, int step)
{
    const std::int32_t v = last ? static_cast<std::int32_t>((std::int64_t{at[0]} + 128) >> 8) : at[0];
    for (int k = 0; k < 8; ++k) {
        at[k * step] = v;
    }
}

template <bool last>
void idct_pass_sparse(std::int32_t* at, int step)
{
    if ((at[step] | at[2 * step] | at[3 * step] | at[4 * step] | at[5 * step] | at[6 * step] |
         at[7 * step]) == 0) {
        // Most columns and many rows of a coded block hold nothing past their first value.
        if (at[0] != 0) {
            idct_pass_flat<last>(at, step);
        }
        return;
    }
    idct_pass<last>(at, step);
}

// Values below this in magnitude keep every sum and product of a pass within 32 bits
// (the largest, (t1 - t2) x 362, stays under 1448 x 2^20), so that the pass in 32-bit
// lanes gives what the pass in 64 bits gives.
constexpr int lane_bits = 20;

// The low 32 bits of each lane times k, which is the product itself when it fits.
inline __m128i times(__m128i a, int k)
{
    const __m128i factor = _mm_set1_epi32(k);
    const __m128i even = _mm_mul_epu32(a, factor);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), factor);
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                              _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

inline __m128i rounded_shift(__m128i v)
{
    return _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32(128)), 8);
}

// idct_pass on four columns (or rows) at once, one in each lane of c[0] to c[7].
template <bool last>
inline void idct_pass_lanes(__m128i* c)
{
    const __m128i b1 = c[4];
    const __m128i b3 = _mm_add_epi32(c[2], c[6]);
    const __m128i b4 = _mm_sub_epi32(c[5], c[3]);
    const __m128i t1 = _mm_add_epi32(c[1], c[7]);
    const __m128i t2 = _mm_add_epi32(c[3], c[5]);
    const __m128i b6 = _mm_sub_epi32(c[1], c[7]);
    const __m128i b7 = _mm_add_epi32(t1, t2);
    const __m128i x4 = _mm_sub_epi32(rounded_shift(_mm_sub_epi32(times(b6, 473), times(b4, 196))), b7);
    const __m128i x0 = _mm_sub_epi32(x4, rounded_shift(times(_mm_sub_epi32(t1, t2), 362)));
    const __m128i x1 = _mm_sub_epi32(c[0], b1);
    const __m128i x2 = _mm_sub_epi32(rounded_shift(times(_mm_sub_epi32(c[2], c[6]), 362)), b3);
    const __m128i x3 = _mm_add_epi32(c[0], b1);
    const __m128i y3 = _mm_add_epi32(x1, x2);
    const __m128i y4 = _mm_add_epi32(x3, b3);
    const __m128i y5 = _mm_sub_epi32(x1, x2);
    const __m128i y6 = _mm_sub_epi32(x3, b3);
    const __m128i y7 = _mm_sub_epi32(_mm_sub_epi32(_mm_setzero_si128(), x0),
                                     rounded_shift(_mm_add_epi32(times(b4, 473), times(b6, 196))));
    c[0] = _mm_add_epi32(b7, y4);
    c[1] = _mm_add_epi32(x4, y3);
    c[2] = _mm_sub_epi32(y5, x0);
    c[3] = _mm_sub_epi32(y6, y7);
    c[4] = _mm_add_epi32(y6, y7);
    c[5] = _mm_add_epi32(x0, y5);
    c[6] = _mm_sub_epi32(y3, x4);
    c[7] = _mm_sub_epi32(y4, b7);
    if constexpr (last) {
        for (int k = 0; k < 8; ++k) {
            c[k] = rounded_shift(c[k]);
        }
    }
}

// Whether every lane of the vectors is within +-2^lane_bits.
inline bool within_lanes(const __m128i* v, int count)
{
    __m128i outside = _mm_setzero_si128();
    for (int i = 0; i < count; ++i) {
        outside =
            _mm_or_si128(outside, _mm_xor_si128(_mm_srai_epi32(v[i], lane_bits), _mm_srai_epi32(v[i], 31)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi32(outside, _mm_setzero_si128())) == 0xFFFF;
}

// Rows and columns swapped: in[k] holds row k's first four values, in[8 + k] its last
// four; out the same of the transposed block.
inline void transpose(const __m128i* in, __m128i* out)
{
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const __m128i* a = in + j * 8 + i * 4;
            const __m128i t0 = _mm_unpacklo_epi32(a[0], a[1]);
            const __m128i t1 = _mm_unpacklo_epi32(a[2], a[3]);
            const __m128i t2 = _mm_unpackhi_epi32(a[0], a[1]);
            const __m128i t3 = _mm_unpackhi_epi32(a[2], a[3]);
            __m128i* b = out + i * 8 + j * 4;
            b[0] = _mm_unpacklo_epi64(t0, t1);
            b[1] = _mm_unpackhi_epi64(t0, t1);
            b[2] = _mm_unpacklo_epi64(t2, t3);
            b[3] = _mm_unpackhi_epi64(t2, t3);
        }
    }
}

void idct_scalar(std::int32_t* block)
{
    for (int column = 0; column < 8; ++column) {
        idct_pass_sparse<false>(block + column, 8);
    }
    for (int row = 0; row < 8; ++row) {
        idct_pass_sparse<true>(block + row * 8, 1);
    }
}

} // namespace

void mpeg_idct(std::int32_t* block)
{
    // v[k] and v[8 + k]: the left and right halves of row k.
    __m128i v[16];
    for (int row = 0; row < 8; ++row) {
        v[row] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + row * 8));
        v[8 + row] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + row * 8 + 4));
    }
    // Only a damaged block holds values that could leave 32 bits; it takes the 64-bit passes.
    if (!within_lanes(v, 16)) {
        idct_scalar(block);
        return;
    }
    idct_pass_lanes<false>(v);
    idct_pass_lanes<false>(v + 8);
    if (!within_lanes(v, 16)) {
        for (int row = 0; row < 8; ++row) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + row * 8), v[row]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + row * 8 + 4), v[8 + row]);
        }
        for (int row = 0; row < 8; ++row) {
            idct_pass_sparse<true>(block + row * 8, 1);
        }
        return;
    }
    __m128i t[16];
    transpose(v, t);
    idct_pass_lanes<true>(t);
    idct_pass_lanes<true>(t + 8);
    transpose(t, v);
    for (int row = 0; row < 8; ++row) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block + row * 8), v[row]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block + row * 8 + 4), v[8 + row]);
    }
}
