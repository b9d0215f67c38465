/*
 * Feeds lighting tables written as text through the parser and the reader, then compares the
 * fields of the resulting StageLighting with expected numbers. The text cases share one helper
 * that starts from a default-constructed object, so a field the text leaves alone shows its
 * initial value and a field the reader touched shows what it wrote. The integer rows come from an
 * included table of expected values and are also put straight to the two number converters. The
 * last case goes through a core pack on disk instead, and covers the path where the pack has no
 * lighting table.
 */
#include "battle/scene/stage_lighting_load.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "packs/pack_builder.h"
#include "packs/pack_library.h"
#include "sexp/sexp_parser.h"
#include "support/core_pack.h"
#include "support/test_support.h"

namespace {

// A parse failure is recorded with EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT
// macros need a void function and this one returns a value. The read therefore still runs after a
// failed parse, and the message carries the text that caused it.
StageLighting lighting_read_text(const std::string& text)
{
    StageLighting lighting;
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    EXPECT_TRUE(doc.ok) << text;
    stage_lighting_read(doc, lighting);
    return lighting;
}

// Integer spellings against the C library's strtoul and strtol (gen_lighting_numbers_expected.py):
// colours read unsigned, tint, gamma and ranges signed, all by base detection.
TEST(StageLightingLoad, IntegerSpellingsAsTheCLibraryReadsThem)
{
    struct Row {
        const char* text;
        std::uint32_t as_unsigned;
        std::int32_t as_signed;
    };
    const Row rows[] = {
#include "battle/scene/lighting_numbers_expected.inc"
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string t = r.text;
        // One spelling is placed in five fields of a single form: two colours that are read
        // unsigned, and the first tint, first low gamma and last high gamma, which are read
        // signed. The plain numbers around it only fill up the lists, so the spelling is tried at
        // both the start and the end of a list.
        const StageLighting l = lighting_read_text("(lighting (selector 3) (fog (colour " + t + ")) (tint " +
                                                   t + " 1 2 3) (gamma (low " + t + " 0 0) (high 1 2 " + t +
                                                   ")) (shadow-colour " + t + "))");
        const LightingRecord& rec = l.lighting[3];
        EXPECT_EQ(rec.fog_colour, r.as_unsigned);
        EXPECT_EQ(rec.shadow_colour, r.as_unsigned);
        EXPECT_EQ(rec.tint[0], r.as_signed);
        EXPECT_EQ(rec.gamma_low[0], r.as_signed);
        EXPECT_EQ(rec.gamma_high[2], r.as_signed);
        // The converters are also called directly. If these two lines pass while the record checks
        // above fail, the fault lies in how the form is walked and not in the number conversion.
        EXPECT_EQ(lighting_unsigned_value(t), r.as_unsigned);
        EXPECT_EQ(lighting_signed_value(t), r.as_signed);
    }
}

// Values differ from their neighbours and mostly from the defaults, so a swapped index or a
// skipped key shows up. The unknown form sits between known ones to prove that reading carries on
// past it.
TEST(StageLightingLoad, AWholeTable)
{
    const StageLighting l =
        lighting_read_text(";; a hand-written table\n"
                           "(point-light-default (position 1 2 3) (colour 0x102030) (range 4.5))\n"
                           "(point-height-scale 50)\n"
                           "(lamp-default (position 7 8 9))\n"
                           "(unknown-form (selector 1))\n"
                           "(lighting (selector 5)\n"
                           "  (fog (kind 2) (colour 0xff8000) (density 0.02) (start 10) (end 300))\n"
                           "  (light (direction 0 -2 0) (colour 0x808080) (diffuse 0.75) (ambient 0.5))\n"
                           "  (tint 200 100 50 25) (gamma (low 16 17 18) (high 235 236 237))\n"
                           "  (shadow-colour 0x202020) (dof-level 60.5) (heat-wave 2)\n"
                           "  (lamps (count 2) (ranges (0 1) (1 2))\n"
                           "    (lamp (position 1 2 3) (direction 0 -1 0) (colour 1 0.5 0.25))\n"
                           "    (lamp (position 4 5 6) (direction 1 0 0) (colour 0 0 1))))\n");
    EXPECT_EQ(l.point_light_position[2], 3.0f);
    EXPECT_EQ(l.point_light_colour, 0x102030u);
    EXPECT_EQ(l.point_light_range, 4.5f);
    EXPECT_EQ(l.point_height_scale, 50.0f);
    EXPECT_EQ(l.lamp_default_position[0], 7.0f);
    const LightingRecord& r = l.lighting[5];
    EXPECT_EQ(r.fog_kind, 2);
    EXPECT_EQ(r.fog_colour, 0xFF8000u);
    // 0.02 has no exact binary form, so this exact comparison holds only if the reader arrives at
    // the same float as the literal 0.02f.
    EXPECT_EQ(r.fog_density, 0.02f);
    EXPECT_EQ(r.fog_start, 10.0f);
    EXPECT_EQ(r.fog_end, 300.0f);
    EXPECT_EQ(r.light_direction[1], -2.0f);
    EXPECT_EQ(r.light_colour, 0x808080u);
    EXPECT_EQ(r.diffuse, 0.75f);
    EXPECT_EQ(r.ambient, 0.5f);
    EXPECT_EQ(r.tint[0], 200);
    EXPECT_EQ(r.tint[3], 25);
    EXPECT_EQ(r.gamma_low[2], 18);
    EXPECT_EQ(r.gamma_high[0], 235);
    EXPECT_EQ(r.shadow_colour, 0x202020u);
    EXPECT_EQ(r.dof_level, 60.5f);
    EXPECT_TRUE(r.heat_wave);
    EXPECT_EQ(r.lamp_count, 2);
    EXPECT_EQ(r.lamp_ranges[1].first, 1);
    EXPECT_EQ(r.lamp_ranges[1].end, 2);
    ASSERT_EQ(r.lamps.size(), 2u);
    EXPECT_EQ(r.lamps[0].colour[1], 0.5f);
    EXPECT_EQ(r.lamps[1].position[0], 4.0f);
    EXPECT_EQ(r.lamps[1].direction[0], 1.0f);
    // Untouched selectors keep the initial record.
    EXPECT_EQ(l.lighting[1].light_colour, 0xFFFFFFu);
    EXPECT_EQ(l.lighting[1].fog_end, 1.0f);
}

TEST(StageLightingLoad, MissingKeysAndIgnoredForms)
{
    // The expected values are those of record 0, whichever selector the text names. A form with a
    // refused selector must not land there: its colour 5 and heat wave 1 would show up as 5 and
    // true instead of the initial white and false.
    struct Case {
        const char* name;
        const char* text;
        std::uint32_t light_colour;
        bool heat_wave;
    };
    const Case cases[] = {
        {"no selector", "(lighting (light (colour 5)) (heat-wave 1))", 0xFFFFFF, false},
        {"selector 8", "(lighting (selector 8) (light (colour 5)) (heat-wave 1))", 0xFFFFFF, false},
        {"selector -1", "(lighting (selector -1) (light (colour 5)) (heat-wave 1))", 0xFFFFFF, false},
        {"selector in hexadecimal is no decimal selector", "(lighting (selector 0x0) (heat-wave 1))",
         0xFFFFFF, false},
        // A light without a colour is black, not the initial white.
        {"direction without colour", "(lighting (selector 0) (light (direction 1 0 0)))", 0, false},
        {"heat wave 2", "(lighting (selector 0) (light (colour 1)) (heat-wave 2))", 1, true},
        {"heat wave 0", "(lighting (selector 0) (light (colour 1)) (heat-wave 0))", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageLighting l = lighting_read_text(c.text);
        EXPECT_EQ(l.lighting[0].light_colour, c.light_colour);
        EXPECT_EQ(l.lighting[0].heat_wave, c.heat_wave);
    }
    // A lighting form with nothing but a selector still rewrites its record. Tint and high gamma
    // drop to 0, while diffuse, ambient, fog end and the dof level come out as 1, 0.25, 1 and 80.
    const StageLighting empty = lighting_read_text("(lighting (selector 2))");
    const LightingRecord& r = empty.lighting[2];
    EXPECT_EQ(r.fog_kind, 0);
    EXPECT_EQ(r.fog_end, 1.0f);
    EXPECT_EQ(r.diffuse, 1.0f);
    EXPECT_EQ(r.ambient, 0.25f);
    EXPECT_EQ(r.tint[0], 0) << "a missing tint writes 0, not the initial 255";
    EXPECT_EQ(r.gamma_high[0], 0);
    EXPECT_EQ(r.dof_level, 80.0f);
    EXPECT_EQ(r.light_direction[1], 0.0f);
    EXPECT_EQ(empty.point_height_scale, 100.0f) << "no form, no change";
    // Here the form is present but has no number, which writes 0. That differs from the line
    // before, where the form is absent and the initial 100 stays.
    EXPECT_EQ(lighting_read_text("(point-height-scale)").point_height_scale, 0.0f);
}

// Ranges: at most five, each kept inside the lamps the form holds.
TEST(StageLightingLoad, LampRangesStayInsideTheLamps)
{
    // The form holds two lamps but claims nine and lists six ranges, so both the clamping and the
    // limit on the number of ranges are exercised. The sixth range, (0 2), has no place in the
    // record.
    const StageLighting l = lighting_read_text(
        "(lighting (selector 1) (lamps (count 9) (ranges (0 1) (1 9) (5 2) (-3 1) (1 0) (0 2))\n"
        "  (lamp (position 1 1 1) (direction 0 0 1) (colour 1 1 1))\n"
        "  (lamp (position 2 2 2) (direction 0 0 1) (colour 1 1 1))))");
    const LightingRecord& r = l.lighting[1];
    // Since the count is not clamped, lamp_count can exceed lamps.size(). Code that walks the
    // lamps has to take its bounds from the vector or from the clamped ranges.
    EXPECT_EQ(r.lamp_count, 9) << "kept as written";
    ASSERT_EQ(r.lamps.size(), 2u);
    // With two lamps, (1 9) has its end cut to 2, (5 2) has its start cut to 2 and becomes empty,
    // (-3 1) has its start raised to 0, and (1 0) has its end raised to its start and becomes the
    // empty range 1 to 1.
    const LightingRecord::LampRange expected[] = {{0, 1}, {1, 2}, {2, 2}, {0, 1}, {1, 1}};
    for (int j = 0; j < LightingRecord::kZones; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(r.lamp_ranges[j].first, expected[j].first);
        EXPECT_EQ(r.lamp_ranges[j].end, expected[j].end);
    }
}

TEST(StageLightingLoad, FromTheCorePack)
{
    qt_test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path packs = dir / "packs";
    // The data directory exists but gets no files from this test, so the core pack is built
    // without a lighting table and the load below has to fail with a message naming the entry.
    std::filesystem::create_directories(data);
    PackBuilder builder;
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, packs, data, error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open(data.string(), packs.string(), error)) << error;
    StageLighting lighting;
    EXPECT_FALSE(stage_lighting_load(library.core(), lighting, error));
    EXPECT_EQ(error, "pack core has no tables/stage_lighting.sexp");
}

} // namespace
