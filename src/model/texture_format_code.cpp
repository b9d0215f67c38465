/*
 * Collapses a pack's format word to a small code with one switch; unknown words fall through to 2
 * without any error.
 */
#include "model/texture_format_code.h"

#include "packs/pack_format.h"

namespace {

constexpr std::uint8_t kCodeBc1 = 0;
constexpr std::uint8_t kCodeBc3 = 1;
constexpr std::uint8_t kCodeBc7 = 2;

} // namespace

std::uint8_t texture_format_code(std::uint32_t pack_format)
{
    switch (pack_format) {
    case kPackTextureBc1:
        return kCodeBc1;
    case kPackTextureBc3:
        return kCodeBc3;
    default:
        return kCodeBc7;
    }
}
