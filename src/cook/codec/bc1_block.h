#pragma once

#include <cstdint>

// BC1 colour blocks. A block operation takes 16 pixels of R, G, B, A bytes, row-major
// within the 4x4 block (64 contiguous bytes), and writes a standard 8-byte block.

// Flag bits of bc1_encode_block_flags.
inline constexpr std::uint32_t kBc1ClusterFit = 0x2;
inline constexpr std::uint32_t kBc1SecondPass = 0x4;
inline constexpr std::uint32_t kBc1BlackForDark = 0x8;
inline constexpr std::uint32_t kBc1ThreeColor = 0x10;
inline constexpr std::uint32_t kBc1ClusterFitTwice = 0x20;
inline constexpr std::uint32_t kBc1InsetFloat = 0x40;
inline constexpr std::uint32_t kBc1FastThresholds = 0x80;
inline constexpr std::uint32_t kBc1TryAllEntries = 0x100;
inline constexpr std::uint32_t kBc1WidestChannel = 0x200;
inline constexpr std::uint32_t kBc1SixPowerSteps = 0x800;
inline constexpr std::uint32_t kBc1AllOrderings = 0x2000;
inline constexpr std::uint32_t kBc1TwoVariants = 0x4000;
inline constexpr std::uint32_t kBc1InsetInteger = 0x8000;
inline constexpr int kBc1PerturbShift = 22;

// Builds the process-wide tables for a decoder flavour 0-3 (0 rounds interpolated
// entries down, as the standard says). Run once before any encode, never while blocks are
// being encoded; callers guard it with a once-only flag.
void bc1_encoder_init(int flavour);

// Encodes one block at a quality level 0-19 (any other level acts as level 5).
// fixed_selectors is null or 16 linear selectors (0 endpoint 0 ... 3 endpoint 1).
void bc1_encode_block(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels,
                      bool allow_three_color, bool use_black, const std::uint8_t* fixed_selectors);

// The same encoder driven by a flag word and the numbers of four- and three-colour
// orderings each cluster-fit pass tries.
void bc1_encode_block_flags(std::uint8_t* dst, const std::uint8_t* pixels, std::uint32_t flags,
                            int orderings4, int orderings3, const std::uint8_t* fixed_selectors);

// Fills four RGBA palette entries (16 bytes); true for a three-colour block.
bool bc1_decode_palette(const std::uint8_t* block, std::uint8_t* palette_out, int flavour);

// Writes 16 RGBA pixels; without write_alpha each pixel's fourth byte is kept. True for
// a three-colour block.
bool bc1_decode_block(const std::uint8_t* block, std::uint8_t* pixels_out, bool write_alpha, int flavour);
