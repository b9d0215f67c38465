#pragma once

#include <cstdint>

// BC3 blocks: an 8-byte single-channel alpha block, then an 8-byte BC1 colour block whose
// colour half is always a four-colour block. Pixels as for BC1 (64 bytes of RGBA).

// Fast alpha half, colour half at the quality level without three-colour blocks.
void bc3_encode_block(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels);

// Fast alpha half, colour half by the flag word with the three-colour bits cleared.
void bc3_encode_block_flags(std::uint8_t* dst, const std::uint8_t* pixels, std::uint32_t flags,
                            int orderings4);

// Exhaustive alpha half (radius and modes as for bc4_encode_block_hq).
void bc3_encode_block_hq(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels, int radius,
                         int modes);

// Decodes 16 RGBA pixels. A colour half with colour0 <= colour1 is read as a
// three-colour palette, unlike standard BC3 decoders, which always use four colours: the
// cook never writes such halves, so never check other encoders' blocks with this. True
// for a four-colour colour half.
bool bc3_decode_block(const std::uint8_t* block, std::uint8_t* pixels_out, int flavour);
