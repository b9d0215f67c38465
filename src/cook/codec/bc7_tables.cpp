/*
 * Precomputes the lookups that spare the BC7 encoder repeated searches: rounding thresholds, a
 * mode 6 endpoint quantizer and the best endpoint pairs for single-colour fits. bc7_encoder_init
 * fills one shared table set and bc7_tables hands out a read-only reference to it. Init has to
 * finish before the first lookup, because until then the entries are zeros that look like real
 * results.
 */
#include "cook/codec/bc7_tables.h"

#include "cook/codec/bc7_block.h"

#include <cmath>

namespace {

Bc7Tables g_bc7_tables;

} // namespace

const Bc7Tables& bc7_tables()
{
    return g_bc7_tables;
}

void bc7_encoder_init()
{
    Bc7Tables& t = g_bc7_tables;
    if (t.built) {
        return;
    }
    for (int p = 0; p < 2; ++p) {
        for (int q = 0; q < 32; ++q) {
            // A threshold is the midpoint between the decoded values of q and q + 1 under the same
            // p-bit: q = 0, p = 0 gives (0 + 8) / 2 / 255. The last q has no upper neighbour, so
            // it gets 1.
            t.t5[q][p] =
                q == 31
                    ? 1.0f
                    : static_cast<float>((bc7_expand6(2 * q + p) + bc7_expand6(2 * q + 2 + p)) / 2.0 / 255.0);
        }
        for (int q = 0; q < 64; ++q) {
            t.t6[q][p] =
                q == 63
                    ? 1.0f
                    : static_cast<float>((bc7_expand7(2 * q + p) + bc7_expand7(2 * q + 2 + p)) / 2.0 / 255.0);
        }
    }
    for (int q = 0; q < 128; ++q) {
        t.t7[q] = q == 127 ? 1.0f : static_cast<float>((bc7_expand7(q) + bc7_expand7(q + 1)) / 2.0 / 255.0);
    }
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < 2048; ++k) {
            int best = 0;
            double least = 1e30;
            for (int j = 0; j < 64; ++j) {
                // Only 64 of the 128 seven-bit values are candidates, spread from 0 to 127 in
                // steps of 2 with one step of 3, from 62 to 65.
                const int x = (127 * j + 31) / 63;
                const double d = std::fabs((2 * x + p) / 255.0 - k / 2047.0);
                if (d < least) {
                    least = d;
                    best = x;
                }
            }
            t.mode6[2 * k + p] = static_cast<std::uint8_t>(best);
        }
    }
    for (int target = 0; target < 256; ++target) {
        for (int p = 0; p < 2; ++p) {
            Bc7Tables::Single s;
            int least = 1 << 30;
            for (int low = 0; low < 64; ++low) {
                for (int high = 0; high < 64; ++high) {
                    // The decoded value at 3-bit index 2 (weights 46 and 18), with one p-bit for
                    // both endpoints. Target 255 with p = 0 reaches at most 253, so its error is
                    // 4. A squared error is at most 65025 and fits 16 bits.
                    const int v = (46 * bc7_expand7(2 * low + p) + 18 * bc7_expand7(2 * high + p) + 32) >> 6;
                    const int e = (v - target) * (v - target);
                    if (e < least) {
                        least = e;
                        s = {static_cast<std::uint16_t>(e), static_cast<std::uint8_t>(low),
                             static_cast<std::uint8_t>(high)};
                    }
                }
            }
            t.mode1[target][p] = s;
        }
        for (int p1 = 0; p1 < 2; ++p1) {
            for (int p0 = 0; p0 < 2; ++p0) {
                Bc7Tables::Single s;
                int least = 1 << 30;
                for (int low = 0; low < 32; ++low) {
                    for (int high = 0; high < 32; ++high) {
                        // The same fit at 2-bit index 1 (weights 43 and 21), where each endpoint
                        // has its own p-bit.
                        const int v =
                            (43 * bc7_expand6(2 * low + p0) + 21 * bc7_expand6(2 * high + p1) + 32) >> 6;
                        const int e = (v - target) * (v - target);
                        if (e < least) {
                            least = e;
                            s = {static_cast<std::uint16_t>(e), static_cast<std::uint8_t>(low),
                                 static_cast<std::uint8_t>(high)};
                        }
                    }
                }
                t.mode7[target][2 * p1 + p0] = s;
            }
        }
    }
    t.built = true;
}
