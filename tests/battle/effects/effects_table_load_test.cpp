/*
 * Writes small effects tables into a temporary core pack, loads them with effects_table_load and
 * compares the result field by field. EffectsTablePack carries the text to the loader through a
 * real pack and library, so a missing entry, broken text and an incomplete table can each be told
 * apart. The tests cover one table using many kinds of form, number spellings against libc, the
 * error texts, and the cut of long curves. A failed load can still leave data in the tables, and
 * two tests depend on that.
 */
#include "battle/effects/effects_table_load.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"

namespace {

// A core pack holding tables/effects.sexp with the text (none: no such entry).
struct EffectsTablePack {
    // Declared before library, so it is destroyed after it and the directory outlives the library
    // opened from it.
    qt_test::TempDir dir;
    PackLibrary library;
    std::string error;

    // Builds the pack, then opens the library on it; the && skips the opening when the pack could
    // not be written, so error keeps the first failure. An empty string still adds an entry, with
    // no forms in it, while nullopt adds none, and the loader reports the two differently.
    bool write(const std::optional<std::string>& text)
    {
        std::filesystem::create_directories(dir / "data");
        PackBuilder builder;
        if (text)
            builder.add_entry(pack_kind_sexp, kPackNoId, "tables/effects.sexp",
                              std::vector<std::uint8_t>(text->begin(), text->end()));
        return qt_test::write_core_pack(builder, dir / "packs", dir / "data", error) &&
               library.open((dir / "data").string(), (dir / "packs").string(), error);
    }
};

// What makes a table complete: a particle, effect 61 and effect set 78.
constexpr const char* kEffectsCompleteTail = "(particle (id 0))\n(effect (id 61))\n(effect-set (id 78))\n";

// Mixes good forms with ones the loader has to skip or complete. Effect 61 and effect set 78
// appear twice to show that repeated forms merge. Flare cell 12 and foot landing 15 sit just
// outside their tables, particle ids 256, -1, 0x2, 2.0 and a missing id are refused, and an
// unknown form and a bare atom end the text. Lists that are too short, such as 13 lamp glow models
// for 14 places, show what fills the gap.
constexpr const char* kEffectsMinimal = R"(;; effects: written by hand
(lamp-glow-models 1 2 3 4 5 6 7 8 9 10 11 12 13)
(lamp-glow-columns 0 1 0x10 -2)
(arc-delays 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16.5)
(particle (id 0)
  (forces 1 2 3 4 5 6) (draw_flag 7) (gravity_off 1) (gravity 0.1 0.2 0.3 9.8)
  (force_a_off 0) (force_a 1.5) (force_a_rot 1 2 3) (force_b_off 2) (force_b 2.5) (force_b_radial 1)
  (force_b_range 30) (force_b_rot 90 180 270) (offset 0.5 -0.5 1) (color_time 1) (alpha_time 2)
  (life 1.25) (life_jitter 0.25) (mass 3) (mass_time 3) (scale 4) (scale_time 4) (scale_jitter 0.5)
  (speed_min 5) (speed_min_time 5) (speed_max 6) (speed_max_time 6) (color 1 0.5 0.25 0.75)
  (hsv_spread 0.1 0.2) (alpha_bias 8) (shape 2) (shape_kind 3) (shape_axis 1)
  (emitter_setup 1 2 3 4 5 6 7 8 9 10 11 12) (spread_deg 45) (spread_jitter 5) (speed 12)
  (speed_jitter 2) (burst_radius 3.5) (texture 0x20) (frame_count 010)
  (color_r (0 255) (1 0)) (color_g nil) (color_b (0 10) (-1 0)) (alpha (0.5 128.9))
  (scale_curve (0 1) (10 2)) (force_b_curve nil) (force_a_curve (0 1) (-1 0)) (rate_curve (0 30))
  (mass_curve) (speed_curve (1)) (speed_min_curve ()) (speed_max_curve x (2 3)))
(effect (id 61) (name "spark") (emitter 0x6 0) (emitter 0x2 2) (other 1 1))
(effect (id 61) (name burst) (emitter 0x80004 1))
(effect (id 60))
(effect-set (id 78) (effects 61 3 (x) 0x10) (sprites 2 1))
(effect-set (id 78) (effects 7))
(sprite-kind (id 2) (model 100) (frames 8) (step 2) (scale_from_kind 1) (no_billboard 0) (flags 0x10))
(sprite-kind (id 3) (model 0x10) (scale_from_kind 2))
(flare-cell (id 11) (rect 0 0 32 16))
(flare-cell (id 12) (rect 1 1 1 1))
(impact-fx (id 1) (effect_set 5) (mark 1))
(impact-fx (id 3) (scale 2) (effect_set 6))
(foot-landing (id 14) (sets 1 2 3))
(foot-landing (id 15) (sets 9 9 9))
(foot-landing (id 0) (sets -1 0x10))
(shot-look (id 1) (billboard 2) (model 7) (quad 8) (flame 2) (scale 0.5) (flame_z 3) (flame_scale 1 2 3))
(shot-look (id 2) (flame 1) (flame_scale 4))
(flare-piece (id 1) (cell 3) (along 0.5) (scale 2) (color 0xff8000))
(particle (id 256) (life 9))
(particle (id -1) (life 9))
(particle (id 0x2) (life 9))
(particle (id 2.0) (life 9))
(particle (life 9))
(unknown (id 3))
atom
)";

// The record expected from particle 0 above. Fields not assigned here must keep their defaults,
// because the test compares whole records: force_a_off is read from 0 and stays false, and
// color_g, force_b_curve and mass_curve have no keys in the text and stay as a new record has
// them. Change this together with the text.
ParticleRecord effects_minimal_particle()
{
    ParticleRecord r;
    const float forces[] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(forces), std::end(forces), r.forces);
    r.draw_flag = 7;
    r.gravity_off = true;
    // The f suffix matters: the double 0.1 is a different value from the float the loader stores,
    // so comparing without it would fail.
    r.gravity[0] = 0.1f;
    r.gravity[1] = 0.2f;
    r.gravity[2] = 0.3f;
    r.gravity[3] = 9.8f;
    r.force_a = 1.5f;
    r.force_a_rot[0] = 1;
    r.force_a_rot[1] = 2;
    r.force_a_rot[2] = 3;
    r.force_b_off = true;
    r.force_b = 2.5f;
    r.force_b_radial = true;
    r.force_b_range = 30;
    r.force_b_rot[0] = 90;
    r.force_b_rot[1] = 180;
    r.force_b_rot[2] = 270;
    r.offset[0] = 0.5f;
    r.offset[1] = -0.5f;
    r.offset[2] = 1;
    r.color_time = 1;
    r.alpha_time = 2;
    r.life = 1.25f;
    r.life_jitter = 0.25f;
    r.mass = 3;
    r.mass_time = 3;
    r.scale = 4;
    r.scale_time = 4;
    r.scale_jitter = 0.5f;
    r.speed_min = 5;
    r.speed_min_time = 5;
    r.speed_max = 6;
    r.speed_max_time = 6;
    r.color[0] = 1;
    r.color[1] = 0.5f;
    r.color[2] = 0.25f;
    r.color[3] = 0.75f;
    r.hsv_spread[0] = 0.1f;
    r.hsv_spread[1] = 0.2f; // the third is missing
    r.alpha_bias = 8;
    r.shape = 2;
    r.shape_kind = 3;
    r.shape_axis = 1;
    for (int i = 0; i < 11; ++i) // the twelfth element is not read
        r.emitter_setup[i] = float(i + 1);
    r.spread_deg = 45;
    r.spread_jitter = 5;
    r.speed = 12;
    r.speed_jitter = 2;
    r.burst_radius = 3.5f;
    r.texture = 32;
    r.frame_count = 8; // octal
    // A curve ends with a key of negative time. The loader adds {-1, 0} when the text has none, as
    // here, and adds nothing when the text brings its own, as color_b does.
    r.color_r = {{0, 255}, {1, 0}, {-1, 0}};
    r.color_b = {{0, 10}, {-1, 0}};
    r.alpha = {{0.5f, 128}, {-1, 0}}; // strtol stops at the point
    r.scale_curve = {{0, 1}, {10, 2}, {-1, 0}};
    r.force_a_curve = {{0, 1}, {-1, 0}};
    r.rate_curve = {{0, 30}, {-1, 0}};
    r.speed_curve = {{1, 0}, {-1, 0}};     // a missing value reads 0
    r.speed_min_curve = {{0, 0}, {-1, 0}}; // an empty key list is a key of zeros
    r.speed_max_curve = {{2, 3}, {-1, 0}}; // atoms are skipped
    return r;
}

TEST(EffectsTableLoad, MinimalCompleteFile)
{
    EffectsTablePack pack;
    ASSERT_TRUE(pack.write(std::string(kEffectsMinimal))) << pack.error;
    EffectsTables tables;
    // A successful load must not write to error, so a marker is put in it beforehand.
    std::string error = "untouched";
    ASSERT_TRUE(effects_table_load(pack.library.core(), tables, error));
    EXPECT_EQ(error, "untouched");

    // The flat list fills the pairs in order; the 14th value is missing and reads 0.
    const std::int32_t models[7][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 0}};
    for (int b = 0; b < 7; ++b)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(tables.lamp_glow_models[b][c], models[b][c]) << b << " " << c;
    EXPECT_EQ(
        std::vector<std::int32_t>(std::begin(tables.lamp_glow_columns), std::end(tables.lamp_glow_columns)),
        (std::vector<std::int32_t>{0, 1, 16, -2}));
    EXPECT_EQ(tables.arc_delays[0][0], 1.0f);
    // The 16 delays fill rows of four, so the fifth value opens row 1.
    EXPECT_EQ(tables.arc_delays[1][0], 5.0f);
    EXPECT_EQ(tables.arc_delays[3][3], 16.5f);

    // Ids are read as plain decimal. Had 0x2 been taken as 2, the vector would have grown to 3.
    ASSERT_EQ(tables.particles.size(), 1u); // the forms with a bad id are skipped
    const ParticleRecord want = effects_minimal_particle();
    EXPECT_EQ(tables.particles[0].color_r, want.color_r);
    EXPECT_EQ(tables.particles[0].alpha, want.alpha);
    EXPECT_EQ(tables.particles[0].speed_curve, want.speed_curve);
    EXPECT_EQ(tables.particles[0].speed_min_curve, want.speed_min_curve);
    EXPECT_EQ(tables.particles[0].speed_max_curve, want.speed_max_curve);
    EXPECT_TRUE(tables.particles[0] == want);

    // The vector grows to the highest id plus one, 61 + 1 = 62, and the ids without a form hold
    // default entries.
    ASSERT_EQ(tables.effects.size(), 62u);
    EXPECT_EQ(tables.effects[0], EffectEntry{});
    // A second form for the same id replaces the name but appends its emitters, so 2 + 1 rows
    // remain; the (other 1 1) item adds none.
    EXPECT_EQ(tables.effects[61].name, "burst");
    EXPECT_EQ(tables.effects[61].emitters, (std::vector<EffectEmitter>{{0x6u, 0}, {0x2u, 2}, {0x80004u, 1}}));

    ASSERT_EQ(tables.effect_sets.size(), 79u);
    // The nested list (x) is skipped, 0x10 reads as 16, and the 7 comes from the second form of
    // the same id.
    EXPECT_EQ(tables.effect_sets[78].effects, (std::vector<std::int32_t>{61, 3, 16, 7}));
    EXPECT_EQ(tables.effect_sets[78].sprites, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(tables.effect_sets[0], EffectSet{});

    ASSERT_EQ(tables.sprite_kinds.size(), 4u);
    // What a gap in the ids holds: no model, one frame and a step of 1.
    EXPECT_EQ(tables.sprite_kinds[0], (SpriteKind{-1, 1, 1, false, false, 0}));
    EXPECT_EQ(tables.sprite_kinds[2], (SpriteKind{100, 8, 2, true, false, 0x10}));
    // Decimal only: 0x10 is absent; a flag of 2 is set.
    EXPECT_EQ(tables.sprite_kinds[3], (SpriteKind{-1, 1, 1, true, false, 0}));

    // Cell 12 is out of range, so its rect 1 1 1 1 must not land in any other cell.
    EXPECT_EQ(tables.flare_cells[11], (FlareCell{{0, 0, 32, 16}}));
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(tables.flare_cells[c], FlareCell{}) << c;

    ASSERT_EQ(tables.impact_fx.size(), 4u);
    EXPECT_EQ(tables.impact_fx[0], (ImpactFx{1.0f, -1, false})); // grown
    EXPECT_EQ(tables.impact_fx[1], (ImpactFx{0.0f, 5, true}));   // no scale key
    EXPECT_EQ(tables.impact_fx[2], (ImpactFx{1.0f, -1, false}));
    EXPECT_EQ(tables.impact_fx[3], (ImpactFx{2.0f, 6, false}));

    // The fixed table takes ids up to 14 here; id 15 is dropped without disturbing its neighbours.
    EXPECT_EQ(tables.foot_landings[14][0], 1);
    EXPECT_EQ(tables.foot_landings[14][2], 3);
    EXPECT_EQ(tables.foot_landings[0][0], -1);
    EXPECT_EQ(tables.foot_landings[0][1], 16);
    // The form gives only two sets, and the third reads 0 rather than -1.
    EXPECT_EQ(tables.foot_landings[0][2], 0);
    EXPECT_EQ(tables.foot_landings[13][0], 0);

    ASSERT_EQ(tables.shot_looks.size(), 3u);
    EXPECT_EQ(tables.shot_looks[0], ShotLook{});
    // An id without a form has scale 1, but a form that omits the scale key gets 0, as look 2
    // shows below.
    EXPECT_EQ(tables.shot_looks[0].scale, 1.0f);
    // The two flags are read differently: billboard 2 counts as set, while flame 2 does not and
    // only the 1 of look 2 does.
    EXPECT_EQ(tables.shot_looks[1], (ShotLook{true, 7, 8, false, 0.5f, 3.0f, {1, 2, 3}}));
    EXPECT_EQ(tables.shot_looks[2], (ShotLook{false, -1, -1, true, 0.0f, 0.0f, {4, 0, 0}}));

    ASSERT_EQ(tables.flare_pieces.size(), 2u);
    EXPECT_EQ(tables.flare_pieces[0], FlarePiece{});
    EXPECT_EQ(tables.flare_pieces[1], (FlarePiece{3, 0.5f, 2.0f, 0xff8000u}));
}

// Each spelling as a float, an int and an unsigned of the table, against libc in the "C" locale.
TEST(EffectsTableLoad, NumbersAreLibcs)
{
    // Each spelling is read under several rules, and they can differ widely: 1e3 is 1000 to strtof
    // but 1 to strtol, which stops at the e. The list also holds octal, hex floats, infinities,
    // NaN, overflow in both directions, trailing letters and text with no number at all.
    const std::vector<std::string> spellings = {
        "1.5",        "-2.25",      "+3",          "0x1.8p1",     "0X1P-2",
        "0x10",       "-0x10",      "inf",         "-inf",        "INFINITY",
        "nan",        "-nan",       "1e3",         "1E-3",        ".5",
        "-.5e1",      "5.",         "010",         "-010",        "+077",
        "08",         "0x",         "abc",         "12abc",       "4294967296",
        "4294967295", "-1",         "2147483648",  "-2147483649", "99999999999999999999",
        "1e40",       "-1e40",      "1e-50",       "0b101",       "-0",
        "0x7fffffff", "0xffffffff", "0x100000001", "0x1p128",     "1e-45",
        "+"};
    // The expected values come from libc itself, not from constants written here, so overflow and
    // odd prefixes follow whatever the library does.
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    std::string text;
    // The index serves as the id, so element i of each table belongs to spelling i.
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const std::string& s = spellings[i];
        text += "(particle (id " + std::to_string(i) + ") (life " + s + ") (texture " + s + "))\n";
        text += "(effect (id " + std::to_string(i) + ") (emitter " + s + " " + s + "))\n";
    }
    EffectsTablePack pack;
    ASSERT_TRUE(pack.write(text)) << pack.error;
    EffectsTables tables;
    std::string error;
    // The result is false, yet the particles and effects read so far remain and are what the
    // checks below use.
    EXPECT_FALSE(effects_table_load(pack.library.core(), tables, error)); // no effect set
    ASSERT_EQ(tables.particles.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // Not a plain EXPECT_EQ, since a NaN never equals itself.
        qt_test::expect_same_number(tables.particles[i].life, libc[i].strtof, spellings[i], "strtof");
        EXPECT_EQ(tables.particles[i].texture, libc[i].strtol) << spellings[i];
        ASSERT_EQ(tables.effects[i].emitters.size(), 1u);
        EXPECT_EQ(tables.effects[i].emitters[0].flags, libc[i].strtoul) << spellings[i];
        EXPECT_EQ(tables.effects[i].emitters[0].particle, libc[i].strtol) << spellings[i];
    }
}

TEST(EffectsTableLoad, FailuresAndTheirTexts)
{
    struct Case {
        const char* what;
        // nullopt means a pack without the entry, not an empty entry.
        std::optional<std::string> text;
        std::string error;
    };
    const std::string incomplete = "tables/effects.sexp is incomplete (run gs_extract --only effects)";
    // The incomplete cases sit one step below each limit: effects must reach id 61 and effect sets
    // id 78, and at least one particle must be accepted. Particle 256 is refused, so that table
    // counts as having none.
    const Case cases[] = {
        {"no entry", std::nullopt, "pack core has no tables/effects.sexp (run gs_extract --only effects)"},
        {"broken text", std::string("(particle (id 0)"),
         "can't parse tables/effects.sexp (run gs_extract --only effects)"},
        {"no forms", std::string(""), incomplete},
        {"no particle", std::string("(effect (id 61))\n(effect-set (id 78))"), incomplete},
        {"effects end at 60", std::string("(particle (id 0))\n(effect (id 60))\n(effect-set (id 78))"),
         incomplete},
        {"effect sets end at 77", std::string("(particle (id 0))\n(effect (id 61))\n(effect-set (id 77))"),
         incomplete},
        {"a particle id out of range",
         std::string("(particle (id 256))\n(effect (id 61))\n(effect-set (id 78))"), incomplete},
    };
    for (const Case& c : cases) {
        EffectsTablePack pack;
        ASSERT_TRUE(pack.write(c.text)) << pack.error;
        EffectsTables tables;
        // Leftovers from an earlier load. If they survived, the case without a particle would seem
        // to have three, and the first two cases would not end with empty tables.
        tables.particles.resize(3);
        std::string error;
        EXPECT_FALSE(effects_table_load(pack.library.core(), tables, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // With a missing entry or unparsable text the tables come back empty; an incomplete table
        // is covered after the loop.
        if (c.error != incomplete) {
            EXPECT_TRUE(tables == EffectsTables{}) << c.what;
        }
    }
    // An incomplete table keeps what it read.
    EffectsTablePack pack;
    ASSERT_TRUE(pack.write(std::string("(effect (id 61) (name a))\n(effect-set (id 78))"))) << pack.error;
    EffectsTables tables;
    std::string error;
    EXPECT_FALSE(effects_table_load(pack.library.core(), tables, error));
    ASSERT_EQ(tables.effects.size(), 62u);
    EXPECT_EQ(tables.effects[61].name, "a");
}

TEST(EffectsTableLoad, ALongCurveIsCutTo256Keys)
{
    struct Case {
        int keys;
        bool negative_end; // the file's last key ends the curve
        std::size_t want;
        bool message;
    };
    // The limit of 256 includes the end key. 255 keys plus an added end key just fit, while 256
    // without one would need 257 and are cut. 256 keys that already contain the end fit, and 257
    // do not.
    const Case cases[] = {
        {300, false, 256, true}, {255, false, 256, false}, {256, false, 256, true},
        {256, true, 256, false}, {257, true, 256, true},   {2, true, 2, false},
    };
    for (const Case& c : cases) {
        std::string curve = "(scale_curve";
        std::string colours = "(color_r";
        for (int k = 0; k < c.keys; ++k) {
            const bool last = k == c.keys - 1;
            const std::string time = last && c.negative_end ? "-1" : std::to_string(k);
            const bool end = last && c.negative_end;
            curve += " (" + time + " " + (end ? "0" : std::to_string(k * 2)) + ")";
            // The remainder keeps colour values within 0 to 255, however many keys there are.
            colours += " (" + time + " " + (end ? "0" : std::to_string(k % 256)) + ")";
        }
        EffectsTablePack pack;
        ASSERT_TRUE(pack.write("(particle (id 3) " + curve + ") " + colours + "))\n" + kEffectsCompleteTail))
            << pack.error;
        EffectsTables tables;
        std::string error;
        // The capture covers only the load and is closed before the next ASSERT, which returns on
        // failure; leaving it open would break a later capture.
        testing::internal::CaptureStderr();
        const bool loaded = effects_table_load(pack.library.core(), tables, error);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << error;
        // The later (particle (id 0)) of the tail leaves element 3.
        const ParticleRecord& r = tables.particles[3];
        ASSERT_EQ(r.scale_curve.size(), c.want) << c.keys;
        ASSERT_EQ(r.color_r.size(), c.want) << c.keys;
        // The end key survives the cut: the loader drops keys from the tail of the real ones and
        // still closes the curve.
        EXPECT_EQ(r.scale_curve.back(), (CurveKey{-1.0f, 0.0f})) << c.keys;
        EXPECT_LT(r.color_r.back().time, 0.0f) << c.keys;
        // The last key before the end. For 300 keys that is index 254, with time 254 and value
        // 508, so the first 255 keys are kept in order.
        EXPECT_EQ(r.scale_curve[c.want - 2], (CurveKey{float(c.want - 2), float((c.want - 2) * 2)}))
            << c.keys;
        const std::string line = "effects: tables/effects.sexp: particle 3 scale_curve has " +
                                 std::to_string(c.keys) + " keys, cut to 256 with its end key\n";
        const std::string colour_line = "effects: tables/effects.sexp: particle 3 color_r has " +
                                        std::to_string(c.keys) + " keys, cut to 256 with its end key\n";
        // The message gives the number of keys in the text, without an added end key. The color_r
        // line comes first although scale_curve is written first in the form, so the order is the
        // loader's own.
        EXPECT_EQ(err, c.message ? colour_line + line : "") << c.keys;
    }
}

} // namespace
