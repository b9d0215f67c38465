/*
 * Checks the text written for one particle record: a header line, the fixed fields in file order,
 * then twelve curves reached through pointers. The tests poke raw bytes into an EffectsXbe image,
 * call extract::write_particle_record on an address and compare whole lines of the result. Curve
 * rules are covered by a table of cases, field rules by single values set among filled gap bytes.
 * kParticleKeys is the expected layout shared by three of the tests, so a change to a field's
 * name, count or place in the order has to be made there too.
 */
#include "extract/effects/particle_record_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects_fixture.h"

namespace {

using effects_test::effects_line;
using effects_test::EffectsXbe;
using effects_test::float_bits;

// The record's curve c points at the address.
void particle_curve_at(EffectsXbe& x, std::uint32_t record, int c, std::uint32_t address)
{
    // Twelve 4-byte pointers start at 0x11C, so curve 11's ends at 0x14C, the room the tests
    // reserve for a record.
    effects_test::poke_u32(x.xbe, record + 0x11C + 4 * static_cast<std::uint32_t>(c), address);
}

struct CurveCase {
    const char* name;
    int curve;
    // Time and raw 32 value bits of each key. The bits stay untyped because the curve, not the
    // key, decides the type: the colour and alpha cases print signed integers, the others floats.
    std::vector<std::pair<float, std::uint32_t>> keys; // empty: the curve address below
    std::uint32_t address;                             // used when keys is empty
    std::string expected;                              // the curve's line
};

std::vector<CurveCase> particle_curve_cases()
{
    // Times 0 to 69 are never negative, so the limit of 64 ends the line: (63 31.5) is the last
    // key written.
    std::vector<std::pair<float, std::uint32_t>> long_keys;
    std::string long_line = "  (speed_curve";
    for (int k = 0; k < 70; ++k) {
        long_keys.push_back({static_cast<float>(k), float_bits(static_cast<float>(k) * 0.5f)});
        if (k < 64) {
            char key[48];
            std::snprintf(key, sizeof key, " (%d %g)", k, k * 0.5);
            long_line += key;
        }
    }
    long_line += ")";
    // A key with a negative time is still written and then ends the curve. A null pointer and an
    // unmapped one differ: 0 gives nil, while 0x10 reads as zeros, whose time 0 never ends the
    // curve, so 64 keys come out. Cross-typed values stay as the curve reads them: 1.0f on alpha
    // prints its bits, 1065353216.
    return {
        {"first key ends it",
         4,
         {{-1.0f, float_bits(2.5f)}, {0.0f, float_bits(9.0f)}},
         0,
         "  (scale_curve (-1 2.5))"},
        {"64 keys without an end", 9, long_keys, 0, long_line},
        {"three keys",
         0,
         {{0.0f, 255u}, {0.5f, 128u}, {-1.0f, 0u}, {3.0f, 7u}},
         0,
         "  (color_r (0 255) (0.5 128) (-1 0))"},
        {"null curve", 1, {}, 0, "  (color_g nil)"},
        {"unmapped curve", 7, {}, 0x10, "  (rate_curve" + effects_test::effects_repeated(" (0 0)", 64) + ")"},
        {"int values",
         3,
         {{0.25f, 0xFFFFFFF9u}, {-2.0f, float_bits(1.0f)}},
         0,
         "  (alpha (0.25 -7) (-2 1065353216))"},
        {"float values",
         11,
         {{0.1f, float_bits(0.1f)}, {-1.0f, float_bits(1.0f)}},
         0,
         "  (speed_max_curve (0.100000001 0.100000001) (-1 1))"},
        {"float bits on the blue byte", 2, {{-0.5f, float_bits(-3.0f)}}, 0, "  (color_b (-0.5 -1069547520))"},
        {"ints on a float curve", 6, {{-1.0f, 7u}}, 0, "  (force_a_curve (-1 9.80908925e-45))"},
    };
}

TEST(ParticleRecordText, CurvesEndAtTheNegativeTimeOrAfter64Keys)
{
    for (const CurveCase& c : particle_curve_cases()) {
        SCOPED_TRACE(c.name);
        EffectsXbe x;
        const std::uint32_t record = x.room(0x14C);
        particle_curve_at(x, record, c.curve, c.keys.empty() ? c.address : x.curve(c.keys));
        // A neighbour with three keys stays as it is.
        const int other = c.curve == 8 ? 10 : 8;
        // Curves 8 and 10 both hold floats, so the bits of 2.0f print as 2 whichever one is the
        // neighbour.
        particle_curve_at(x, record, other, x.curve({{0.0f, 0u}, {1.0f, float_bits(2.0f)}, {-1.0f, 0u}}));
        std::string text = extract::write_particle_record(x.xbe, 0, record);
        // The last curve's line also closes the record.
        ASSERT_EQ(text.substr(text.size() - 3), "))\n");
        // Drops the record's own bracket, the one before the line break, so speed_max_curve
        // compares like the other eleven.
        text.erase(text.size() - 2, 1);
        const char* names[] = {"color_r",     "color_g",       "color_b",         "alpha",
                               "scale_curve", "force_b_curve", "force_a_curve",   "rate_curve",
                               "mass_curve",  "speed_curve",   "speed_min_curve", "speed_max_curve"};
        // The space after the name matters: without it, alpha would also fit the alpha_time and
        // alpha_bias fields.
        EXPECT_EQ(effects_line(text, std::string("  (") + names[c.curve] + " "), c.expected) << text;
        EXPECT_EQ(effects_line(text, std::string("  (") + names[other] + " "),
                  std::string("  (") + names[other] + " (0 0) (1 2) (-1 0))");
        // The ten pointers left at zero must each give nil, so a pointer set at one index may not
        // show under another name.
        for (int n = 0; n < 12; ++n) {
            if (n != c.curve && n != other) {
                EXPECT_EQ(effects_line(text, std::string("  (") + names[n] + " "),
                          std::string("  (") + names[n] + " nil)");
            }
        }
    }
}

// The keys and element counts of the record, in file order.
const std::vector<std::pair<const char*, int>> kParticleKeys = {
    {"forces", 6},         {"draw_flag", 1},      {"gravity_off", 1},   {"gravity", 4},
    {"force_a_off", 1},    {"force_a", 1},        {"force_a_rot", 3},   {"force_b_off", 1},
    {"force_b", 1},        {"force_b_radial", 1}, {"force_b_range", 1}, {"force_b_rot", 3},
    {"offset", 3},         {"color_time", 1},     {"alpha_time", 1},    {"life", 1},
    {"life_jitter", 1},    {"mass", 1},           {"mass_time", 1},     {"scale", 1},
    {"scale_time", 1},     {"scale_jitter", 1},   {"speed_min", 1},     {"speed_min_time", 1},
    {"speed_max", 1},      {"speed_max_time", 1}, {"color", 4},         {"hsv_spread", 3},
    {"alpha_bias", 1},     {"shape", 1},          {"shape_kind", 1},    {"shape_axis", 1},
    {"emitter_setup", 11}, {"spread_deg", 1},     {"spread_jitter", 1}, {"speed", 1},
    {"speed_jitter", 1},   {"burst_radius", 1},   {"texture", 1},       {"frame_count", 1},
};

// Nothing is mapped at 0x10, so reads give 0: a field prints as many zeros as its count, six for
// forces, and the curve pointers are null.
TEST(ParticleRecordText, AnUnmappedRecordIsAllZeroWithNoCurves)
{
    EffectsXbe x;
    std::string expected = "(particle (id 12) (xbe 0x10)";
    for (const auto& [key, count] : kParticleKeys)
        expected += std::string("\n  (") + key + effects_test::effects_repeated(" 0", count) + ")";
    const char* curves[] = {"color_r",     "color_g",       "color_b",         "alpha",
                            "scale_curve", "force_b_curve", "force_a_curve",   "rate_curve",
                            "mass_curve",  "speed_curve",   "speed_min_curve", "speed_max_curve"};
    for (const char* curve : curves)
        expected += std::string("\n  (") + curve + " nil)";
    expected += ")\n";
    EXPECT_EQ(extract::write_particle_record(x.xbe, 12, 0x10), expected);
}

// Each field has to be read with its own width and sign. The gaps hold 0xAA, so a field read too
// wide shows it: gravity_off at 0x1C would not be 255 if it took in 0x1D.
TEST(ParticleRecordText, FieldsKeepTheirTypesAndSkipTheUnreadBytes)
{
    EffectsXbe x;
    const std::uint32_t r = x.room(0x14C);
    // Every byte the fields leave out is set: none of them may show.
    for (const std::uint32_t gap :
         {0x1Du, 0x1Eu, 0x1Fu, 0x31u, 0x32u,  0x33u,  0x45u,  0x46u,  0x47u,  0x4Du,  0x4Eu,  0x4Fu,
          0x84u, 0x85u, 0x86u, 0x87u, 0x10Cu, 0x10Du, 0x10Eu, 0x10Fu, 0x118u, 0x119u, 0x11Au, 0x11Bu})
        effects_test::poke_u8(x.xbe, r + gap, 0xAA);
    // 0xFF tells an unsigned byte from a signed one, 255 against -1. The 0xFFFF below does the
    // reverse for texture, which must print -1.
    effects_test::poke_u8(x.xbe, r + 0x1C, 0xFF);
    effects_test::poke_u8(x.xbe, r + 0x4C, 1);
    effects_test::poke_u16(x.xbe, r + 0x114, 0xFFFF);
    // Stored low byte first, 0x0102 prints as 258. It shares a 4-byte word with texture, so the
    // two must be read apart.
    effects_test::poke_u16(x.xbe, r + 0x116, 0x0102);
    effects_test::poke_f32(x.xbe, r + 0x74, 0.1f);
    effects_test::poke_f32(x.xbe, r + 0x3C, 1.0f);
    effects_test::poke_i32(x.xbe, r + 0x18, -5);
    effects_test::poke_f32(x.xbe, r + 0x0, -2.5f);
    effects_test::poke_f32(x.xbe, r + 0x14, 1e-10f);
    // The last of emitter_setup's eleven floats: 0xD0 + 10 * 4 = 0xF8. A float can't hold
    // 123456789; the nearest is 123456792, which takes nine digits to print.
    effects_test::poke_f32(x.xbe, r + 0xF8, 123456789.0f);
    const std::string text = extract::write_particle_record(x.xbe, 3, r);
    char head[64];
    std::snprintf(head, sizeof head, "(particle (id 3) (xbe 0x%x)\n", r);
    EXPECT_EQ(text.substr(0, std::string(head).size()), head);
    EXPECT_EQ(effects_line(text, "  (gravity_off "), "  (gravity_off 255)");
    EXPECT_EQ(effects_line(text, "  (force_a_off "), "  (force_a_off 0)");
    EXPECT_EQ(effects_line(text, "  (force_b_off "), "  (force_b_off 0)");
    EXPECT_EQ(effects_line(text, "  (force_b_radial "), "  (force_b_radial 1)");
    EXPECT_EQ(effects_line(text, "  (texture "), "  (texture -1)");
    EXPECT_EQ(effects_line(text, "  (frame_count "), "  (frame_count 258)");
    EXPECT_EQ(effects_line(text, "  (life "), "  (life 0.100000001)");
    EXPECT_EQ(effects_line(text, "  (force_a_rot "), "  (force_a_rot 0 1 0)");
    EXPECT_EQ(effects_line(text, "  (draw_flag "), "  (draw_flag -5)");
    EXPECT_EQ(effects_line(text, "  (forces "), "  (forces -2.5 0 0 0 0 1.00000001e-10)");
    EXPECT_EQ(effects_line(text, "  (emitter_setup "), "  (emitter_setup 0 0 0 0 0 0 0 0 0 0 123456792)");
    // mass_time and scale lie on either side of the gap at 0x84, speed_jitter and burst_radius
    // around the one at 0x10C, so a shifted offset would print filler instead of 0.
    EXPECT_EQ(effects_line(text, "  (mass_time "), "  (mass_time 0)");
    EXPECT_EQ(effects_line(text, "  (scale "), "  (scale 0)");
    EXPECT_EQ(effects_line(text, "  (speed_jitter "), "  (speed_jitter 0)");
    EXPECT_EQ(effects_line(text, "  (burst_radius "), "  (burst_radius 0)");
    // Keys in the table's order, one a line, then the twelve curves and the close.
    const std::vector<std::string> lines = effects_test::effects_lines(text);
    // One header, 40 fields and 12 curves make 53 lines. A wrong count stops the test before lines
    // is indexed below.
    ASSERT_EQ(lines.size(), 1u + kParticleKeys.size() + 12u);
    for (std::size_t k = 0; k < kParticleKeys.size(); ++k)
        EXPECT_EQ(lines[1 + k].rfind(std::string("  (") + kParticleKeys[k].first + " ", 0), 0u)
            << lines[1 + k];
    EXPECT_EQ(lines.back(), "  (speed_max_curve nil))");
    EXPECT_EQ(text.back(), '\n');
}

TEST(ParticleRecordText, TheTablesMatchTheRecordLayout)
{
    const auto& fields = extract::particle_fields();
    // A mismatch has to stop here, since the loop indexes both tables with one k.
    ASSERT_EQ(fields.size(), kParticleKeys.size());
    std::uint32_t end = 0;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        EXPECT_STREQ(fields[k].key, kParticleKeys[k].first);
        EXPECT_EQ(fields[k].count, kParticleKeys[k].second);
        // Fields may leave gaps but not overlap or go back: gravity_off ends at 0x1D, gravity
        // starts at 0x20.
        EXPECT_GE(fields[k].offset, end) << fields[k].key;
        end = fields[k].offset + fields[k].count * extract::particle_field_element_size(fields[k].type);
    }
    // frame_count, two bytes at 0x116, comes last. Four unread bytes follow before the curve
    // pointers.
    EXPECT_EQ(end, 0x118u);
    EXPECT_EQ(extract::particle_field_element_size(extract::ParticleFieldType::f32), 4u);
    EXPECT_EQ(extract::particle_field_element_size(extract::ParticleFieldType::i32), 4u);
    EXPECT_EQ(extract::particle_field_element_size(extract::ParticleFieldType::u8), 1u);
    EXPECT_EQ(extract::particle_field_element_size(extract::ParticleFieldType::i16), 2u);
    EXPECT_STREQ(extract::particle_curve_names()[0], "color_r");
    EXPECT_STREQ(extract::particle_curve_names()[11], "speed_max_curve");
}

} // namespace
