#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// How a particle field's elements are stored; the codes are the field table's.
enum class ParticleFieldType : std::uint8_t { f32 = 0, i32 = 1, u8 = 2, i16 = 3 };

// One row of the particle field table: the file's key, the offset in the record, the element
// type and how many elements follow each other.
struct ParticleField {
    const char* key;
    std::uint16_t offset;
    ParticleFieldType type;
    std::uint8_t count;
};

inline constexpr std::size_t kParticleFieldCount = 40;
inline constexpr std::size_t kParticleCurveCount = 12;
// The curve addresses follow the fields, in the order of the curve names.
inline constexpr std::uint32_t kParticleCurvesOffset = 0x11C;
inline constexpr std::uint32_t kParticleCurveKeys = 64;
inline constexpr std::uint32_t kParticleCurveKeySize = 8;
// The first curves carry colour and alpha bytes as ints; the others floats.
inline constexpr std::size_t kParticleIntCurves = 4;

const std::array<ParticleField, kParticleFieldCount>& particle_fields();
const std::array<const char*, kParticleCurveCount>& particle_curve_names();
// 4 bytes for floats and ints, 1 for bytes, 2 for shorts.
std::uint32_t particle_field_element_size(ParticleFieldType type);

// The record at the address as one multi-line particle form, ended by a newline.
std::string write_particle_record(const XbeImage& xbe, std::int32_t number, std::uint32_t address);

} // namespace extract
