/*
 * Precomputes the BC1 encoder's lookup data for one decoder flavour. bc1_encoder_init fills a
 * single shared object with the endpoint pairs that best reproduce each 8-bit value, then with
 * least-squares factors and lookup slots for the cluster orderings. bc1_tables returns a reference
 * to that same object, so init must run before the contents are read and must not overlap readers.
 * A later init with another flavour changes what existing holders see.
 */
#include "cook/codec/bc1_tables.h"

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_palette.h"

#include <cmath>
#include <cstdlib>

namespace {

Bc1Tables g_bc1_tables;

// value(j, k) and the extra error of one match table, for the table's width and kind.
int match_value(int flavour, bool six_bits, bool half, int j, int k, int& extra)
{
    const int ej = six_bits ? expand6(j) : expand5(j);
    const int ek = six_bits ? expand6(k) : expand5(k);
    extra = 0;
    switch (flavour) {
    case 1:
        if (half) {
            return six_bits ? (256 * ek + 128 * (ej - ek) + (ej - ek) / 4 + 128) >> 8 : ((j + k) * 33) >> 3;
        }
        // Here k is endpoint 0 with the two-thirds weight, and five-bit channels use raw j and k;
        // the result must stay equal to out[1] of bc1_four_color_palette.
        return six_bits ? (80 * ej + (ej - ek) / 4 + 176 * ek + 128) >> 8 : (22 * j + 44 * k) >> 3;
    case 2:
        return half ? (ej + ek + 1) >> 1 : (21 * ej + 43 * ek + 32) >> 6;
    case 3:
        // Charges about 3% of the endpoint spread so that close pairs win; integer division makes
        // it 0 up to a spread of 33 and 7 at 255.
        extra = std::abs(ej - ek) * 3 / 100;
        return half ? (ej + ek) >> 1 : (ej + 2 * ek + 1) / 3;
    default:
        extra = std::abs(ej - ek) * 3 / 100;
        return half ? (ej + ek) >> 1 : (ej + 2 * ek) / 3;
    }
}

void build_match_table(Bc1Tables::Match* table, int flavour, bool six_bits, bool half)
{
    const int count = six_bits ? 64 : 32;
    for (int t = 0; t < 256; ++t) {
        int best = 1 << 30;
        Bc1Tables::Match m;
        for (int j = 0; j < count; ++j) {
            for (int k = 0; k < count; ++k) {
                int extra = 0;
                const int value = match_value(flavour, six_bits, half, j, k, extra);
                const int error = std::abs(value - t) + extra;
                // Equal endpoints win ties: for target 16 at five bits in flavour 0, j=0, k=3
                // gives 48/3 = 16 first, then j=k=2 also gives 16 and replaces it.
                if (error < best || (error == best && j == k)) {
                    best = error;
                    m.first = static_cast<std::uint8_t>(k);
                    m.second = static_cast<std::uint8_t>(j);
                    m.error = static_cast<std::uint8_t>(error > 255 ? 255 : error);
                }
            }
        }
        table[t] = m;
    }
}

// a*k, -b*k, c*k of a least-squares system, all zero when it is singular.
void system_floats(int a, int b, int c, float scale, float* out)
{
    const float det =
        static_cast<float>(a) * static_cast<float>(c) - static_cast<float>(b) * static_cast<float>(b);
    // A cluster holding all 16 pixels is singular: n[1] = 16 gives a=64, b=32, c=16, and 64*16 -
    // 32*32 = 0.
    if (std::fabs(det) < 1e-8f) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float k = scale / det;
    out[0] = static_cast<float>(a) * k;
    out[1] = -static_cast<float>(b) * k;
    out[2] = static_cast<float>(c) * k;
}

} // namespace

const Bc1Tables& bc1_tables()
{
    return g_bc1_tables;
}

void bc1_encoder_init(int flavour)
{
    Bc1Tables& t = g_bc1_tables;
    t.flavour = flavour;
    build_match_table(t.third5, flavour, false, false);
    build_match_table(t.third6, flavour, true, false);
    build_match_table(t.half5, flavour, false, true);
    build_match_table(t.half6, flavour, true, true);

    // Cleared first so that a key without an ordering reads as kBc1NoOrdering, even after a
    // repeated init.
    for (auto& slot : t.hash4) {
        slot = kBc1NoOrdering;
    }
    for (auto& slot : t.hash3) {
        slot = kBc1NoOrdering;
    }
    for (int o = 0; o < kBc1OrderingCount4; ++o) {
        const std::uint8_t* n = kBc1Orderings4[o];
        // Linear selectors 0-3 weigh endpoint 1 by 0, 1, 2, 3 thirds.
        const int a = 9 * n[0] + 4 * n[1] + n[2];
        const int b = 2 * n[1] + 2 * n[2];
        const int c = n[1] + 4 * n[2] + 9 * n[3];
        // Weights in thirds scale the matrix by 9 but weighted channel sums by 3, so a factor of 3
        // remains; 1/255 gives 0-1 units.
        system_floats(a, b, c, 3.0f / 255.0f, t.floats4[o]);
        bool single = false;
        for (int r = 0; r < 4; ++r) {
            if (n[r] == 16) {
                t.single4[r] = static_cast<std::uint16_t>(o);
                single = true;
            }
        }
        if (!single) {
            t.hash4[bc1_hash_key4(n[0], n[1], n[2])] = static_cast<std::uint16_t>(o);
        }
    }
    for (int o = 0; o < kBc1OrderingCount3; ++o) {
        const std::uint8_t* n = kBc1Orderings3[o];
        // Endpoint 0, endpoint 1 and the midpoint weigh endpoint 1 by 0, 2 and 1 halves.
        const int a = 4 * n[0] + n[2];
        const int b = n[2];
        const int c = n[2] + 4 * n[1];
        system_floats(a, b, c, 2.0f / 255.0f, t.floats3[o]);
        bool single = false;
        for (int r = 0; r < 3; ++r) {
            if (n[r] == 16) {
                t.single3[r] = static_cast<std::uint16_t>(o);
                single = true;
            }
        }
        // Full-cluster orderings are reached by selector index through single3 instead of the
        // hash.
        if (!single) {
            t.hash3[bc1_hash_key3(n[0], n[1])] = static_cast<std::uint16_t>(o);
        }
    }
}
