#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "audio/mpeg/mpeg_vlc.h"
#include "audio/mpeg/mpeg_vlc_lookup.h"

// The code tables of MPEG-1 video as trees for mpeg_buffer_read_vlc, and its fixed matrices.

// Macroblock address increment: 1 to 33, then these two.
inline constexpr int mpeg_address_stuffing = 34;
inline constexpr int mpeg_address_escape = 35;

// Macroblock type bits.
inline constexpr int mpeg_macroblock_intra = 0x01;
inline constexpr int mpeg_macroblock_pattern = 0x02;
inline constexpr int mpeg_macroblock_backward = 0x04;
inline constexpr int mpeg_macroblock_forward = 0x08;
inline constexpr int mpeg_macroblock_quant = 0x10;

// DCT coefficient values are run * 256 + level; these two are special.
inline constexpr std::uint16_t mpeg_coefficient_end_or_one = 0x0001;
inline constexpr std::uint16_t mpeg_coefficient_escape = 0xFFFF;

std::span<const MpegVlc> mpeg_vlc_macroblock_address();
// For picture types 1 (I), 2 (P) and 3 (B); empty for others.
std::span<const MpegVlc> mpeg_vlc_macroblock_type(int picture_type);
std::span<const MpegVlc> mpeg_vlc_coded_block_pattern();
std::span<const MpegVlc> mpeg_vlc_motion_code();
std::span<const MpegVlc> mpeg_vlc_dc_size_luma();
std::span<const MpegVlc> mpeg_vlc_dc_size_chroma();
std::span<const MpegVlc> mpeg_vlc_dct_coefficient();
// The same trees with their lookups, for the decoder's reads.
const MpegVlcLookup& mpeg_vlc_macroblock_address_lookup();
const MpegVlcLookup& mpeg_vlc_coded_block_pattern_lookup();
const MpegVlcLookup& mpeg_vlc_motion_code_lookup();
const MpegVlcLookup& mpeg_vlc_dc_size_luma_lookup();
const MpegVlcLookup& mpeg_vlc_dc_size_chroma_lookup();
const MpegVlcLookup& mpeg_vlc_dct_coefficient_lookup();

// Scan position to natural (row-major) position.
extern const std::array<std::uint8_t, 64> mpeg_zig_zag;
extern const std::array<std::uint8_t, 64> mpeg_default_intra_matrix;
inline constexpr std::uint8_t mpeg_default_non_intra_value = 16;
// round(32 * s(u) * s(v)), s(0) = 1, s(k) = sqrt(2) cos(k pi / 16): the inverse DCT's scale.
extern const std::array<std::uint8_t, 64> mpeg_premultiplier;
