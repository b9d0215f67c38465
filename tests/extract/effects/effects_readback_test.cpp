// tables/effects.sexp read back by the fight's own loader through a core pack, every value
// compared with the bytes poked into the executable.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/effects/effects_table_load.h"
#include "effects_fixture.h"
#include "effects_random.h"
#include "extract/effects/effects_file.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"

namespace {

using effects_test::EffectsXbe;

bool readback_load(const std::string& text, EffectsTables& tables, std::string& error)
{
    // Declared first, so the folder outlives the library that opens the pack inside it.
    qt_test::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/effects.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    PackLibrary library;
    // The steps run in order and stop at the first that fails, which leaves its message in error
    // for the caller to print.
    return qt_test::write_core_pack(builder, dir / "packs", dir / "data", error) &&
           library.open((dir / "data").string(), (dir / "packs").string(), error) &&
           effects_table_load(library.core(), tables, error);
}

// The keys as the loader keeps them: to the negative time or 64, then an end key of its own
// when the stored keys have none.
template <typename Key, typename Value>
std::vector<Key> readback_curve(const XbeImage& xbe, std::uint32_t address,
                                Value (*value)(const XbeImage&, std::uint32_t))
{
    std::vector<Key> keys;
    // A null pointer means no curve and gives no keys at all, not even an end key. An unmapped
    // address such as 0x10 isn't null and goes through the loop.
    if (address == 0)
        return keys;
    for (std::uint32_t k = 0; k < 64; ++k) {
        Key key;
        key.time = xbe_read_f32(xbe, address + 8 * k);
        key.value = value(xbe, address + 8 * k + 4);
        keys.push_back(key);
        // The stored end key is kept with its own time and value, so a curve ended by -0.5 keeps
        // -0.5.
        if (key.time < 0.0f)
            return keys;
    }
    // Reached only after 64 keys without a negative time, so such a curve comes out with 65 keys.
    keys.push_back(Key{-1.0f, {}});
    return keys;
}

void readback_floats(const XbeImage& xbe, std::uint32_t address, float* out, int count)
{
    for (int k = 0; k < count; ++k)
        out[k] = xbe_read_f32(xbe, address + 4 * static_cast<std::uint32_t>(k));
}

// The record at the address, read at the layout's offsets.
ParticleRecord readback_particle(const XbeImage& x, std::uint32_t a)
{
    // The words at 0x84, 0x10C and 0x118 are skipped: no field of the record takes them. The
    // random fill puts values in the first two, so a writer that shifts a field onto them is
    // caught.
    ParticleRecord r;
    readback_floats(x, a + 0x00, r.forces, 6);
    r.draw_flag = xbe_read_i32(x, a + 0x18);
    // Flag bytes are true for any nonzero value, so 0xFF reads as set.
    r.gravity_off = xbe_read_u8(x, a + 0x1C) != 0;
    readback_floats(x, a + 0x20, r.gravity, 4);
    r.force_a_off = xbe_read_u8(x, a + 0x30) != 0;
    r.force_a = xbe_read_f32(x, a + 0x34);
    readback_floats(x, a + 0x38, r.force_a_rot, 3);
    r.force_b_off = xbe_read_u8(x, a + 0x44) != 0;
    r.force_b = xbe_read_f32(x, a + 0x48);
    r.force_b_radial = xbe_read_u8(x, a + 0x4C) != 0;
    r.force_b_range = xbe_read_f32(x, a + 0x50);
    readback_floats(x, a + 0x54, r.force_b_rot, 3);
    readback_floats(x, a + 0x60, r.offset, 3);
    r.color_time = xbe_read_i32(x, a + 0x6C);
    r.alpha_time = xbe_read_i32(x, a + 0x70);
    r.life = xbe_read_f32(x, a + 0x74);
    r.life_jitter = xbe_read_f32(x, a + 0x78);
    r.mass = xbe_read_f32(x, a + 0x7C);
    r.mass_time = xbe_read_i32(x, a + 0x80);
    r.scale = xbe_read_f32(x, a + 0x88);
    r.scale_time = xbe_read_i32(x, a + 0x8C);
    r.scale_jitter = xbe_read_f32(x, a + 0x90);
    r.speed_min = xbe_read_f32(x, a + 0x94);
    r.speed_min_time = xbe_read_i32(x, a + 0x98);
    r.speed_max = xbe_read_f32(x, a + 0x9C);
    r.speed_max_time = xbe_read_i32(x, a + 0xA0);
    readback_floats(x, a + 0xA4, r.color, 4);
    readback_floats(x, a + 0xB4, r.hsv_spread, 3);
    r.alpha_bias = xbe_read_f32(x, a + 0xC0);
    r.shape = xbe_read_i32(x, a + 0xC4);
    r.shape_kind = xbe_read_i32(x, a + 0xC8);
    r.shape_axis = xbe_read_i32(x, a + 0xCC);
    // Eleven floats, from 0xD0 up to the last at 0xF8, right before spread_deg.
    readback_floats(x, a + 0xD0, r.emitter_setup, 11);
    r.spread_deg = xbe_read_f32(x, a + 0xFC);
    r.spread_jitter = xbe_read_f32(x, a + 0x100);
    r.speed = xbe_read_f32(x, a + 0x104);
    r.speed_jitter = xbe_read_f32(x, a + 0x108);
    r.burst_radius = xbe_read_f32(x, a + 0x110);
    // The cast through 16 signed bits turns 0xFFFF into -1 rather than 65535.
    r.texture = static_cast<std::int16_t>(xbe_read_u16(x, a + 0x114));
    r.frame_count = static_cast<std::int16_t>(xbe_read_u16(x, a + 0x116));
    // The order of these two lists is the order of the pointers in the record: four integer curves
    // from 0x11C, then eight float curves from 0x12C. The force_b curve (0x130) comes before the
    // force_a curve (0x134), the reverse of the fields above.
    std::vector<ColorKey>* ints[] = {&r.color_r, &r.color_g, &r.color_b, &r.alpha};
    std::vector<CurveKey>* floats[] = {&r.scale_curve,     &r.force_b_curve,  &r.force_a_curve,
                                       &r.rate_curve,      &r.mass_curve,     &r.speed_curve,
                                       &r.speed_min_curve, &r.speed_max_curve};
    for (std::uint32_t c = 0; c < 4; ++c)
        *ints[c] = readback_curve<ColorKey>(x, xbe_read_u32(x, a + 0x11C + 4 * c), xbe_read_i32);
    for (std::uint32_t c = 0; c < 8; ++c)
        *floats[c] = readback_curve<CurveKey>(x, xbe_read_u32(x, a + 0x12C + 4 * c), xbe_read_f32);
    return r;
}

// The whole table as the poked bytes give it.
EffectsTables readback_expected(const XbeImage& x)
{
    EffectsTables t;
    // A sorted set gives each used particle once, in address order; its rank there is the number
    // the emitters refer to.
    std::set<std::uint32_t> used;
    auto rows = [&x](std::uint32_t i) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        const std::uint32_t list = xbe_read_u32(x, 0x215848 + 4 * i);
        // The end row itself is left out, and a list without one stops at 32 rows. An effect whose
        // list pointer is 0 gets no special case: zeros hold no end bit, so it yields 32 rows of
        // zeros.
        for (std::uint32_t r = 0; r < 32 && (xbe_read_u32(x, list + 8 * r) & 0x200000) == 0; ++r)
            out.push_back({xbe_read_u32(x, list + 8 * r), xbe_read_u32(x, list + 8 * r + 4)});
        return out;
    };
    // All lists are walked before any number is given out, since a later list can name a lower
    // address and shift the numbers after it.
    for (std::uint32_t i = 0; i < 62; ++i)
        for (const auto& row : rows(i))
            if (row.second != 0)
                used.insert(row.second);
    const std::vector<std::uint32_t> numbered(used.begin(), used.end());
    for (const std::uint32_t address : numbered)
        t.particles.push_back(readback_particle(x, address));
    for (std::uint32_t i = 0; i < 62; ++i) {
        EffectEntry effect;
        effect.name = xbe_read_cstring(x, xbe_read_u32(x, 0x20C8B0 + 4 * i));
        for (const auto& [word, address] : rows(i)) {
            // -1 stays only for a row with address 0. Any other address was collected from the
            // same rows above, so the search finds it.
            std::int32_t particle = -1;
            for (std::size_t n = 0; n < numbered.size(); ++n)
                if (numbered[n] == address)
                    particle = static_cast<std::int32_t>(n);
            effect.emitters.push_back({word, particle});
        }
        t.effects.push_back(effect);
    }
    for (std::uint32_t j = 0; j < 79; ++j) {
        EffectSet set;
        for (std::uint32_t half = 0; half < 2; ++half) {
            const std::uint32_t list = xbe_read_u32(x, 0x205B30 + 8 * j + 4 * half);
            // At most 16 values are kept. Each half stops only at its own mark, -1 for effects and
            // -2 for sprites, and takes the other's mark as a value.
            for (std::uint32_t k = 0; k < 16; ++k) {
                const std::int32_t v = xbe_read_i32(x, list + 4 * k);
                if (v == (half == 0 ? -1 : -2))
                    break;
                (half == 0 ? set.effects : set.sprites).push_back(v);
            }
        }
        t.effect_sets.push_back(set);
    }
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint32_t row = 0x215D68 + 32 * k;
        // Only the first six words of the 32-byte row count; the fourth and fifth become flags
        // that are true for any nonzero value.
        t.sprite_kinds.push_back({xbe_read_i32(x, row), xbe_read_i32(x, row + 4), xbe_read_i32(x, row + 8),
                                  xbe_read_i32(x, row + 12) != 0, xbe_read_i32(x, row + 16) != 0,
                                  xbe_read_u32(x, row + 20)});
    }
    for (std::uint32_t k = 0; k < 12; ++k)
        readback_floats(x, 0x22E370 + 16 * k, t.flare_cells[k].rect, 4);
    // The limit is tested before the read, so a table with no -1 stops after its 32 rows instead
    // of reading on.
    for (std::uint32_t k = 0; k < 32 && xbe_read_i32(x, 0x22E430 + 16 * k) != -1; ++k) {
        const std::uint32_t row = 0x22E430 + 16 * k;
        t.flare_pieces.push_back({xbe_read_i32(x, row), xbe_read_f32(x, row + 4), xbe_read_f32(x, row + 8),
                                  xbe_read_u32(x, row + 12)});
    }
    for (std::uint32_t k = 0; k < 13; ++k) {
        const std::uint32_t row = 0x253320 + 12 * k;
        // Only the byte at 8 is the flag; the three bytes after it may hold anything.
        t.impact_fx.push_back({xbe_read_f32(x, row), xbe_read_i32(x, row + 4), xbe_read_u8(x, row + 8) != 0});
    }
    for (std::uint32_t k = 0; k < 15; ++k)
        for (std::uint32_t g = 0; g < 3; ++g)
            t.foot_landings[k][g] = xbe_read_i32(x, 0x242AF0 + 12 * k + 4 * g);
    for (std::uint32_t k = 0; k < 18; ++k) {
        const std::uint32_t row = 0x2533C0 + 44 * k;
        ShotLook look;
        // The words at 4 and 8 aren't read. billboard accepts any nonzero value, but flame below
        // needs exactly 1, so a 2 there gives false.
        look.billboard = xbe_read_i32(x, row) != 0;
        look.model = xbe_read_i32(x, row + 0x0C);
        look.quad = xbe_read_i32(x, row + 0x10);
        look.flame = xbe_read_i32(x, row + 0x14) == 1;
        look.scale = xbe_read_f32(x, row + 0x18);
        look.flame_z = xbe_read_f32(x, row + 0x1C);
        readback_floats(x, row + 0x20, look.flame_scale, 3);
        t.shot_looks.push_back(look);
    }
    for (std::uint32_t n = 0; n < 16; ++n)
        t.arc_delays[n / 4][n % 4] = xbe_read_f32(x, 0x2325F8 + 4 * n);
    for (std::uint32_t n = 0; n < 14; ++n)
        t.lamp_glow_models[n / 2][n % 2] = xbe_read_i32(x, 0x242BFC + 4 * n);
    for (std::uint32_t n = 0; n < 4; ++n)
        t.lamp_glow_columns[n] = xbe_read_i32(x, 0x242C34 + 4 * n);
    return t;
}

void readback_compare(const EffectsTables& got, const EffectsTables& want)
{
    // The loop below indexes both lists, so a different count ends this function here. It doesn't
    // end the calling test, which goes on to its next line.
    ASSERT_EQ(got.particles.size(), want.particles.size());
    // Particles are compared one at a time so that a failure names the record that differs.
    for (std::size_t p = 0; p < want.particles.size(); ++p)
        EXPECT_TRUE(got.particles[p] == want.particles[p]) << "particle " << p;
    EXPECT_EQ(got.effects, want.effects);
    EXPECT_EQ(got.effect_sets, want.effect_sets);
    EXPECT_EQ(got.sprite_kinds, want.sprite_kinds);
    EXPECT_EQ(got.flare_pieces, want.flare_pieces);
    EXPECT_EQ(got.impact_fx, want.impact_fx);
    EXPECT_EQ(got.shot_looks, want.shot_looks);
    // flare_cells, foot_landings, arc_delays and the lamp_glow tables have no line of their own
    // above; only this comparison of the whole can reach them.
    EXPECT_TRUE(got == want);
}

TEST(EffectsReadback, HandCasesComeBackAsPoked)
{
    EffectsXbe x;
    auto& b = x.xbe;
    // low is taken first and so has the smaller address. It must become particle 0 even though the
    // first emitter poked below names high.
    const std::uint32_t low = x.room(0x14C);
    const std::uint32_t high = x.room(0x14C);
    effects_test::poke_f32(b, low + 0x74, 0.1f);
    effects_test::poke_u8(b, low + 0x1C, 0xFF);
    effects_test::poke_u16(b, low + 0x114, 0xFFFF);
    effects_test::poke_f32(b, high + 0x3C, 1.0f);
    effects_test::poke_u32(b, low + 0x11C, x.curve({{0.0f, 255u}, {0.5f, 128u}, {-1.0f, 0u}}));
    // An unmapped curve address, which has to come back as 64 keys and an added end key.
    effects_test::poke_u32(b, low + 0x130, 0x10);
    effects_test::poke_u32(b, high + 0x134, x.curve({{0.25f, effects_test::float_bits(1.1f)}, {-1.0f, 0u}}));
    // The address 0 in the third row means no particle, and 0x200001 ends the list because it
    // holds bit 0x200000.
    effects_test::poke_u32(b, 0x215848, x.emitters({{0x5, high}, {0x6, low}, {0x7, 0}, {0x200001, 0}}));
    // 0xFFFFFFFF holds the end bit among others, so this row ends the list and its particle is not
    // an emitter.
    effects_test::poke_u32(b, 0x215848 + 4, x.emitters({{0x8, low}, {0xFFFFFFFF, high}}));
    effects_test::poke_u32(b, 0x20C8B0, x.text("spark \"one\" \\ two"));
    // -2 is a plain value in the first half and -1 in the second; only the last number of each
    // list ends it.
    effects_test::poke_u32(b, 0x205B30, x.ints({3, -2, 7, -1}));
    effects_test::poke_u32(b, 0x205B34, x.ints({-1, 4, -2}));
    effects_test::poke_u32(b, 0x205B38, x.ints({-1}));
    effects_test::poke_u32(b, 0x205B3C, x.ints({-2}));
    effects_test::poke_i32(b, 0x22E430, 3);
    // The second row ends the table, so exactly one piece is expected.
    effects_test::poke_i32(b, 0x22E430 + 16, -1);
    effects_test::poke_u32(b, 0x22E430 + 12, 0x00FF8040);
    effects_test::poke_u8(b, 0x253320 + 8, 0xFF);
    // Nonzero but not 1, so flame has to come back false.
    effects_test::poke_i32(b, 0x2533C0 + 0x14, 2);
    EffectsTables tables;
    std::string error;
    ASSERT_TRUE(readback_load(extract::effects_file_text(b).text, tables, error)) << error;
    readback_compare(tables, readback_expected(b));
    // A few values by hand, so the model above can't agree with a wrong writer alone.
    ASSERT_EQ(tables.particles.size(), 2u);
    EXPECT_EQ(tables.particles[0].life, 0.1f);
    EXPECT_TRUE(tables.particles[0].gravity_off);
    EXPECT_EQ(tables.particles[0].texture, -1);
    EXPECT_EQ(tables.particles[0].color_r, (std::vector<ColorKey>{{0.0f, 255}, {0.5f, 128}, {-1.0f, 0}}));
    // 64 keys read from the unmapped address, plus the end key the loader adds.
    EXPECT_EQ(tables.particles[0].force_b_curve.size(), 65u);
    EXPECT_EQ(tables.particles[1].force_a_rot[1], 1.0f);
    EXPECT_EQ(tables.particles[1].force_a_curve, (std::vector<CurveKey>{{0.25f, 1.1f}, {-1.0f, 0.0f}}));
    EXPECT_EQ(tables.effects[0].name, "spark \"one\" \\ two");
    // high is particle 1, low is 0 and the null address is -1.
    EXPECT_EQ(tables.effects[0].emitters, (std::vector<EffectEmitter>{{5, 1}, {6, 0}, {7, -1}}));
    EXPECT_EQ(tables.effects[1].emitters, (std::vector<EffectEmitter>{{8, 0}}));
    // Effect 5 was given no list, so its null pointer yields the full 32 rows.
    EXPECT_EQ(tables.effects[5].emitters.size(), 32u);
    EXPECT_EQ(tables.effect_sets[0].effects, (std::vector<std::int32_t>{3, -2, 7}));
    EXPECT_EQ(tables.effect_sets[0].sprites, (std::vector<std::int32_t>{-1, 4}));
    EXPECT_TRUE(tables.effect_sets[1].effects.empty() && tables.effect_sets[1].sprites.empty());
    // Set 2 has null pointers as well: no -1 turns up among the zeros, and the limit of 16 ends
    // the list.
    EXPECT_EQ(tables.effect_sets[2].effects, std::vector<std::int32_t>(16, 0));
    ASSERT_EQ(tables.flare_pieces.size(), 1u);
    EXPECT_EQ(tables.flare_pieces[0].color, 0xFF8040u);
    ASSERT_EQ(tables.impact_fx.size(), 13u);
    EXPECT_TRUE(tables.impact_fx[0].mark);
    EXPECT_FALSE(tables.shot_looks[0].flame);
}

TEST(EffectsReadback, SeededRandomFillsComeBackAsPoked)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // A new image for each seed, so nothing poked for one seed is left over in the next.
        EffectsXbe x;
        effects_test::effects_random_fill(x, seed);
        EffectsTables tables;
        std::string error;
        // A failed load ends the test at once, leaving out the remaining seeds; the trace above
        // names the seed.
        ASSERT_TRUE(readback_load(extract::effects_file_text(x.xbe).text, tables, error)) << error;
        readback_compare(tables, readback_expected(x.xbe));
        // Two empty particle lists would compare equal, so this makes sure that the fill produced
        // some particles in use.
        EXPECT_FALSE(tables.particles.empty());
    }
}

} // namespace
