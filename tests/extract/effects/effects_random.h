/*
 * Pokes a repeatable mix of ordinary and edge-case data into an EffectsXbe, so that tests can
 * compare what is extracted with what the bytes say. Particle records come first, because the
 * emitter lists built after them point at their addresses; names, number lists and the
 * fixed-address side tables follow. Data of varying length goes into room taken from the bump
 * allocator, and its address is then poked into a pointer field. All choices draw from one
 * generator, so adding or moving a draw changes the data drawn after it.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "effects_fixture.h"

namespace effects_test {

// A seeded random fill of every table the family reads: particle records with curves of
// every length (ended or not, null, unmapped), emitter lists that share records, end rows
// with other bits, lists and sets at address 0, names with quotes and backslashes, and the
// side tables. Returns the particle addresses made (some used by no emitter).
inline std::vector<std::uint32_t> effects_random_fill(EffectsXbe& x, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // n must not be 0, since it is the divisor.
    auto below = [&random](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
    // Both bounds are included and count quarters: quarter(-400, 400) gives -100.0 to 100.0 in
    // steps of 0.25.
    auto quarter = [&](int lo, int hi) {
        return static_cast<float>(static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1))) + lo) *
               0.25f;
    };
    auto small = [&](int lo, int hi) {
        return static_cast<std::int32_t>(below(static_cast<std::uint32_t>(hi - lo + 1))) + lo;
    };
    XbeImage& b = x.xbe;

    std::vector<std::uint32_t> particles;
    const std::uint32_t count = 3 + below(6);
    for (std::uint32_t p = 0; p < count; ++p) {
        // The record is 0x11C bytes of fields and 12 curve pointers of 4 bytes, 0x14C in all.
        const std::uint32_t r = x.room(0x14C);
        particles.push_back(r);
        // Floats go over all the fields first; the integers, flag bytes and 16-bit values below
        // then overwrite their own places, so this loop has to stay ahead of them.
        for (std::uint32_t at = 0; at < 0x118; at += 4)
            poke_f32(b, r + at, quarter(-400, 400));
        for (const std::uint32_t flag :
             {0x18u, 0x6Cu, 0x70u, 0x80u, 0x8Cu, 0x98u, 0xA0u, 0xC4u, 0xC8u, 0xCCu})
            poke_i32(b, r + flag, small(-5, 300));
        // 255 stands beside 0 and 1 because a flag counts as set for any nonzero byte. The three
        // bytes after each flag keep the float's bits.
        for (const std::uint32_t byte : {0x1Cu, 0x30u, 0x44u, 0x4Cu})
            poke_u8(b, r + byte, static_cast<std::uint8_t>(below(3) == 0 ? 255 : below(2)));
        poke_u16(b, r + 0x114, static_cast<std::uint16_t>(below(3) == 0 ? 0xFFFF : below(40)));
        poke_u16(b, r + 0x116, static_cast<std::uint16_t>(random()));
        for (std::uint32_t c = 0; c < 12; ++c) {
            std::uint32_t address = 0;
            // Of eight kinds, 0 leaves the pointer null, 1 is unmapped, 2 has no end key and 3 to
            // 7 end normally.
            const std::uint32_t kind = below(8);
            if (kind == 1) {
                address = 0x10; // mapped by no section
            } else if (kind > 1) {
                // An unended curve holds at least 64 keys, so no read runs on into other bytes.
                const std::uint32_t keys = kind == 2 ? 64 + below(7) : 1 + below(6);
                std::vector<std::pair<float, std::uint32_t>> stored;
                for (std::uint32_t k = 0; k < keys; ++k) {
                    // The first four curves hold integer values, the other eight hold floats.
                    const std::uint32_t value =
                        c < 4 ? static_cast<std::uint32_t>(small(-20, 300)) : float_bits(quarter(-100, 100));
                    stored.push_back({quarter(0, 80), value});
                }
                // Stored times are 0 to 20, so only this last key can end the curve. -0.5 checks
                // that any negative time ends it, not just -1.
                if (kind != 2)
                    stored.back().first = below(2) == 0 ? -1.0f : -0.5f;
                address = x.curve(stored);
            }
            poke_u32(b, r + 0x11C + 4 * c, address);
        }
    }

    for (std::uint32_t i = 0; i < 62; ++i) {
        if (below(10) != 0) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
            // 33 rows is one more than the 32 a reader takes, so the end row of such a list is
            // never reached.
            const std::uint32_t length = below(8) == 0 ? 33 : below(6);
            // Bit 0x200000 marks the end row; it is cleared here so that a random word can't cut
            // the list short.
            for (std::uint32_t r = 0; r < length; ++r)
                rows.push_back({static_cast<std::uint32_t>(random()) & ~0x200000u,
                                below(5) == 0 ? 0 : particles[below(count)]});
            // The end row carries a real particle address, which must not make that particle count
            // as used.
            rows.push_back(
                {0x200000u | (below(2) == 0 ? 0 : static_cast<std::uint32_t>(random())), particles[0]});
            poke_u32(b, 0x215848 + 4 * i, x.emitters(rows));
        }
        if (below(6) != 0) {
            std::string name;
            const std::uint32_t length = below(12);
            // The literal has ten characters, so index 10 picks its terminating zero.
            for (std::uint32_t k = 0; k < length; ++k)
                name += "ab_\" \\7Z\t."[below(11)];
            poke_u32(b, 0x20C8B0 + 4 * i, x.text(name));
        }
    }
    for (std::uint32_t j = 0; j < 79; ++j) {
        for (std::uint32_t half = 0; half < 2; ++half) {
            if (below(10) == 0)
                continue;
            const std::int32_t end = half == 0 ? -1 : -2;
            std::vector<std::int32_t> values;
            // 17 values run past the limit of 16 that a reader keeps.
            const std::uint32_t length = below(8) == 0 ? 17 : below(5);
            for (std::uint32_t k = 0; k < length; ++k) {
                std::int32_t v = small(-3, 70);
                // Only the half's own end value is replaced; -2 in the first half or -1 in the
                // second stays as plain data.
                values.push_back(v == end ? 5 : v);
            }
            values.push_back(end);
            poke_u32(b, 0x205B30 + 8 * j + 4 * half, x.ints(values));
        }
    }

    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint32_t row = 0x215D68 + 32 * k;
        poke_i32(b, row + 0x00, small(-1, 500));
        poke_i32(b, row + 0x04, small(1, 30));
        poke_i32(b, row + 0x08, small(1, 4));
        poke_i32(b, row + 0x0C, small(0, 2));
        poke_i32(b, row + 0x10, small(0, 1));
        poke_u32(b, row + 0x14, static_cast<std::uint32_t>(random()));
        poke_u32(b, row + 0x18, static_cast<std::uint32_t>(random()));
    }
    for (std::uint32_t at = 0; at < 12 * 16; at += 4)
        poke_f32(b, 0x22E370 + at, quarter(0, 1024));
    // Rows after the -1 are filled too and must be ignored. 0 makes the table empty, while 32 and
    // 33 match no row and leave it without an end.
    const std::uint32_t pieces = below(34);
    for (std::uint32_t k = 0; k < 32; ++k) {
        const std::uint32_t row = 0x22E430 + 16 * k;
        poke_i32(b, row, k == pieces ? -1 : small(0, 11));
        poke_f32(b, row + 4, quarter(-8, 8));
        poke_f32(b, row + 8, quarter(0, 16));
        poke_u32(b, row + 12, static_cast<std::uint32_t>(random()) & 0xFFFFFF);
    }
    for (std::uint32_t k = 0; k < 13; ++k) {
        const std::uint32_t row = 0x253320 + 12 * k;
        poke_f32(b, row, quarter(0, 12));
        poke_i32(b, row + 4, small(-1, 78));
        // The whole word is made random before its first byte is set, so a reader that takes more
        // than that byte as the flag shows up.
        poke_u32(b, row + 8, static_cast<std::uint32_t>(random()));
        poke_u8(b, row + 8, static_cast<std::uint8_t>(below(3) == 0 ? 255 : below(2)));
    }
    for (std::uint32_t at = 0; at < 15 * 12; at += 4)
        poke_i32(b, 0x242AF0 + at, small(-1, 78));
    for (std::uint32_t k = 0; k < 18; ++k) {
        const std::uint32_t row = 0x2533C0 + 44 * k;
        // The range goes beyond 0 and 1 because the word at 0x14 means true only when it is
        // exactly 1, while the one at 0 does for any nonzero value.
        for (std::uint32_t at = 0; at < 0x18; at += 4)
            poke_i32(b, row + at, small(-1, 3));
        for (std::uint32_t at = 0x18; at < 44; at += 4)
            poke_f32(b, row + at, quarter(-20, 20));
    }
    // These 18 integers are read back as 14 lamp_glow_models and, from 0x242C34 on, 4
    // lamp_glow_columns.
    for (std::uint32_t at = 0; at < 18 * 4; at += 4)
        poke_i32(b, 0x242BFC + at, small(-1, 400));
    for (std::uint32_t at = 0; at < 16 * 4; at += 4)
        poke_f32(b, 0x2325F8 + at, quarter(0, 400));
    return particles;
}

} // namespace effects_test
