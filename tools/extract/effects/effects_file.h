#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kEffectListsAddress = 0x215848;
inline constexpr std::uint32_t kEffectNamesAddress = 0x20C8B0;
inline constexpr int kEffectCount = 62;
inline constexpr std::uint32_t kEffectSetsAddress = 0x205B30;
inline constexpr int kEffectSetCount = 79;
// An emitter list ends at a row whose word has this bit, or after its 32nd row.
inline constexpr std::uint32_t kEmitterEndBit = 0x200000;
inline constexpr int kEmitterRows = 32;
// A set's lists: effect ids ended by -1, sprite kinds ended by -2, 16 each at most.
inline constexpr int kEffectSetListLength = 16;

inline constexpr const char* kEffectsManifestLine =
    "(table (name effects) (file \"tables/effects.sexp\") (xbe effect_lists 0x215848 effect_sets 0x205b30 "
    "sprite_fx_kinds 0x215d68 D_0022E370 0x22e370))";

struct EffectsText {
    std::string text;
    std::size_t particle_count = 0;
};

// The whole of tables/effects.sexp for the executable: header, particles numbered by address,
// effects, effect sets and the side tables. Reads never fail, so neither does this.
EffectsText effects_file_text(const XbeImage& xbe);

} // namespace extract
