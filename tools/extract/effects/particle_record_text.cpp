/*
 * Turns one particle record of the executable image into a multi-line text form.
 * write_particle_record walks the table from particle_fields for the record's plain values, then
 * follows one stored address per name in particle_curve_names to that curve's keys. Both tables
 * are built on first use and don't change after, and their order is the order of the text. Values
 * are read straight from the image at computed addresses and appended to one growing string.
 */
#include "extract/effects/particle_record_text.h"

#include <cstdio>

#include "extract/tables/float_format.h"

namespace extract {

namespace {

using T = ParticleFieldType;

// The blank before the value comes from the caller. There is no default case, so a type added to
// the enum without a case here would leave a blank and no number.
void particle_append_element(std::string& out, const XbeImage& xbe, ParticleFieldType type,
                             std::uint32_t address)
{
    switch (type) {
    case T::f32:
        out += format_float_g9(xbe_read_f32(xbe, address));
        break;
    case T::i32:
        out += std::to_string(xbe_read_i32(xbe, address));
        break;
    case T::u8:
        out += std::to_string(xbe_read_u8(xbe, address));
        break;
    case T::i16:
        // The 16 bits are read unsigned, and the cast restores the sign: 0xFFFF is written as -1,
        // not 65535.
        out += std::to_string(static_cast<std::int16_t>(xbe_read_u16(xbe, address)));
        break;
    }
}

// "(name nil)" or the keys up to the one with a negative time, 64 at most.
void particle_append_curve(std::string& out, const XbeImage& xbe, std::size_t curve, std::uint32_t address)
{
    out += '(';
    out += particle_curve_names()[curve];
    if (address == 0) {
        out += " nil)";
        return;
    }
    for (std::uint32_t k = 0; k < kParticleCurveKeys; ++k) {
        // Key 3, for example, starts 24 bytes after the curve's address: its time first, its value
        // 4 bytes later.
        const std::uint32_t key = address + k * kParticleCurveKeySize;
        const float time = xbe_read_f32(xbe, key);
        out += " (";
        out += format_float_g9(time);
        out += ' ';
        // Curves 0 to 3, color_r to alpha, hold ints. Reordering the curve names would print the
        // wrong ones as floats.
        if (curve < kParticleIntCurves)
            out += std::to_string(xbe_read_i32(xbe, key + 4));
        else
            out += format_float_g9(xbe_read_f32(xbe, key + 4));
        out += ')';
        // Tested after the key is written, so the closing key and its negative time are part of
        // the text. A time of -0.0 or NaN doesn't end the list.
        if (time < 0.0f)
            break;
    }
    out += ')';
}

} // namespace

const std::array<ParticleField, kParticleFieldCount>& particle_fields()
{
    // Words at 0x084, 0x10C and 0x118 have no row and so don't appear in the text. The rows must
    // number kParticleFieldCount: a shorter list would leave null keys for the writer to append.
    static const std::array<ParticleField, kParticleFieldCount> fields = {{
        {"forces", 0x000, T::f32, 6},         {"draw_flag", 0x018, T::i32, 1},
        {"gravity_off", 0x01C, T::u8, 1},     {"gravity", 0x020, T::f32, 4},
        {"force_a_off", 0x030, T::u8, 1},     {"force_a", 0x034, T::f32, 1},
        {"force_a_rot", 0x038, T::f32, 3},    {"force_b_off", 0x044, T::u8, 1},
        {"force_b", 0x048, T::f32, 1},        {"force_b_radial", 0x04C, T::u8, 1},
        {"force_b_range", 0x050, T::f32, 1},  {"force_b_rot", 0x054, T::f32, 3},
        {"offset", 0x060, T::f32, 3},         {"color_time", 0x06C, T::i32, 1},
        {"alpha_time", 0x070, T::i32, 1},     {"life", 0x074, T::f32, 1},
        {"life_jitter", 0x078, T::f32, 1},    {"mass", 0x07C, T::f32, 1},
        {"mass_time", 0x080, T::i32, 1},      {"scale", 0x088, T::f32, 1},
        {"scale_time", 0x08C, T::i32, 1},     {"scale_jitter", 0x090, T::f32, 1},
        {"speed_min", 0x094, T::f32, 1},      {"speed_min_time", 0x098, T::i32, 1},
        {"speed_max", 0x09C, T::f32, 1},      {"speed_max_time", 0x0A0, T::i32, 1},
        {"color", 0x0A4, T::f32, 4},          {"hsv_spread", 0x0B4, T::f32, 3},
        {"alpha_bias", 0x0C0, T::f32, 1},     {"shape", 0x0C4, T::i32, 1},
        {"shape_kind", 0x0C8, T::i32, 1},     {"shape_axis", 0x0CC, T::i32, 1},
        {"emitter_setup", 0x0D0, T::f32, 11}, {"spread_deg", 0x0FC, T::f32, 1},
        {"spread_jitter", 0x100, T::f32, 1},  {"speed", 0x104, T::f32, 1},
        {"speed_jitter", 0x108, T::f32, 1},   {"burst_radius", 0x110, T::f32, 1},
        {"texture", 0x114, T::i16, 1},        {"frame_count", 0x116, T::i16, 1},
    }};
    return fields;
}

const std::array<const char*, kParticleCurveCount>& particle_curve_names()
{
    static const std::array<const char*, kParticleCurveCount> names = {
        "color_r",       "color_g",    "color_b",    "alpha",       "scale_curve",     "force_b_curve",
        "force_a_curve", "rate_curve", "mass_curve", "speed_curve", "speed_min_curve", "speed_max_curve",
    };
    return names;
}

std::uint32_t particle_field_element_size(ParticleFieldType type)
{
    switch (type) {
    case T::u8:
        return 1;
    case T::i16:
        return 2;
    case T::f32:
    case T::i32:
        break;
    }
    return 4;
}

std::string write_particle_record(const XbeImage& xbe, std::int32_t number, std::uint32_t address)
{
    char head[64];
    // The longest head, an 11-character id and 8 hex digits, takes 43 characters and so fits.
    std::snprintf(head, sizeof head, "(particle (id %d) (xbe 0x%x)", number, address);
    std::string out = head;
    for (const ParticleField& field : particle_fields()) {
        out += "\n  (";
        out += field.key;
        const std::uint32_t size = particle_field_element_size(field.type);
        for (std::uint32_t e = 0; e < field.count; ++e) {
            out += ' ';
            // Elements are packed by their own size: the three of force_a_rot lie at 0x038, 0x03C
            // and 0x040.
            particle_append_element(out, xbe, field.type, address + field.offset + e * size);
        }
        out += ')';
    }
    for (std::size_t c = 0; c < kParticleCurveCount; ++c) {
        out += "\n  ";
        particle_append_curve(
            out, xbe, c,
            xbe_read_u32(xbe, address + kParticleCurvesOffset + 4 * static_cast<std::uint32_t>(c)));
    }
    out += ")\n";
    return out;
}

} // namespace extract
