#include "cook/codec/bc4_block.h"

#include <algorithm>
#include <limits>

namespace {

void write_block(std::uint8_t* dst, int e0, int e1, const std::uint8_t* codes)
{
    dst[0] = static_cast<std::uint8_t>(e0);
    dst[1] = static_cast<std::uint8_t>(e1);
    std::uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) {
        bits |= static_cast<std::uint64_t>(codes[i] & 7) << (3 * i);
    }
    for (int i = 0; i < 6; ++i) {
        dst[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

void write_constant(std::uint8_t* dst, int e0, int e1, std::uint8_t code)
{
    std::uint8_t codes[16];
    std::fill(codes, codes + 16, code);
    write_block(dst, e0, e1, codes);
}

} // namespace

void bc4_palette(int e0, int e1, int out[8])
{
    out[0] = e0;
    out[1] = e1;
    if (e0 > e1) {
        for (int k = 2; k < 8; ++k) {
            out[k] = ((8 - k) * e0 + (k - 1) * e1) / 7;
        }
    } else {
        for (int k = 2; k < 6; ++k) {
            out[k] = ((6 - k) * e0 + (k - 1) * e1) / 5;
        }
        out[6] = 0;
        out[7] = 255;
    }
}

void bc4_encode_block(std::uint8_t* dst, const std::uint8_t* src, int stride)
{
    static constexpr std::uint8_t kBucketCode[8] = {1, 7, 6, 5, 4, 3, 2, 0};
    int lo = 255;
    int hi = 0;
    for (int i = 0; i < 16; ++i) {
        lo = std::min<int>(lo, src[i * stride]);
        hi = std::max<int>(hi, src[i * stride]);
    }
    std::uint8_t codes[16] = {};
    if (lo != hi) {
        const int r = hi - lo;
        for (int i = 0; i < 16; ++i) {
            const int t = 14 * (src[i * stride] - lo) + 4;
            int bucket = 0;
            for (int k = 1; k <= 13; k += 2) {
                bucket += t >= k * r ? 1 : 0;
            }
            codes[i] = kBucketCode[bucket];
        }
    }
    write_block(dst, hi, lo, codes);
}

std::uint32_t bc4_encode_block_hq(std::uint8_t* dst, const std::uint8_t* src, int stride, int radius,
                                  int modes, const std::uint8_t* fixed_codes)
{
    int values[16];
    int lo = 255;
    int hi = 0;
    for (int i = 0; i < 16; ++i) {
        values[i] = src[i * stride];
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
    }
    if (lo == hi) {
        if (modes & kBc4SixValues) {
            write_constant(dst, lo, lo, 0);
        } else if (lo > 0) {
            write_constant(dst, lo, lo - 1, 0);
        } else {
            write_constant(dst, 1, 0, 1);
        }
        return 0;
    }
    std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
    int best_e0 = 0;
    int best_e1 = 0;
    std::uint8_t best_codes[16] = {};
    const int a_lo = std::max(lo - radius, 0);
    const int a_hi = std::min(lo + radius, 255);
    const int b_lo = std::max(hi - radius, 0);
    const int b_hi = std::min(hi + radius, 255);
    for (int form = 0; form < 2; ++form) {
        if (!(modes & (form == 0 ? kBc4EightValues : kBc4SixValues))) {
            continue;
        }
        for (int a = a_lo; a <= a_hi; ++a) {
            for (int b = b_lo; b <= b_hi; ++b) {
                if (a == b) {
                    continue;
                }
                const int e0 = form == 0 ? std::max(a, b) : std::min(a, b);
                const int e1 = form == 0 ? std::min(a, b) : std::max(a, b);
                int pal[8];
                bc4_palette(e0, e1, pal);
                std::uint8_t codes[16];
                std::uint32_t total = 0;
                for (int i = 0; i < 16 && total < best; ++i) {
                    if (fixed_codes) {
                        codes[i] = fixed_codes[i] & 7;
                        const int d = values[i] - pal[codes[i]];
                        total += static_cast<std::uint32_t>(d * d);
                        continue;
                    }
                    int chosen = 0;
                    int least = std::numeric_limits<int>::max();
                    for (int k = 0; k < 8; ++k) {
                        const int d = values[i] - pal[k];
                        if (d * d < least) {
                            least = d * d;
                            chosen = k;
                            if (least == 0) {
                                break;
                            }
                        }
                    }
                    codes[i] = static_cast<std::uint8_t>(chosen);
                    total += static_cast<std::uint32_t>(least);
                }
                if (total < best) {
                    best = total;
                    best_e0 = e0;
                    best_e1 = e1;
                    std::copy(codes, codes + 16, best_codes);
                }
            }
        }
    }
    if (best != std::numeric_limits<std::uint32_t>::max()) {
        write_block(dst, best_e0, best_e1, best_codes);
    }
    return best;
}

void bc4_decode_block(const std::uint8_t* block, std::uint8_t* out, int stride)
{
    int pal[8];
    bc4_palette(block[0], block[1], pal);
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i) {
        out[i * stride] = static_cast<std::uint8_t>(pal[(bits >> (3 * i)) & 7]);
    }
}
