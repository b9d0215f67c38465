#pragma once

#include <cstdint>

// The renderer's block format code of a cooked texture entry's format word: BC1 0, BC3 1,
// anything else BC7 (2).
std::uint8_t texture_format_code(std::uint32_t pack_format);
