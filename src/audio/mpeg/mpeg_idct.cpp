#include "audio/mpeg/mpeg_idct.h"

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

} // namespace

void mpeg_idct(std::int32_t* block)
{
    for (int column = 0; column < 8; ++column) {
        idct_pass_sparse<false>(block + column, 8);
    }
    for (int row = 0; row < 8; ++row) {
        idct_pass_sparse<true>(block + row * 8, 1);
    }
}
