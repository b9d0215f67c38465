#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/mpeg/mpeg_frame.h"

// A frame's picture as 8-bit RGB (BT.601 studio range) into a caller's pixels with a row
// stride in bytes. Rows and columns go in pairs, so an odd last row or column stays as it
// was; an A byte is never written. False (nothing written) when the destination is too
// small for the picture at that stride.
bool mpeg_frame_to_rgb(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
bool mpeg_frame_to_bgr(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
bool mpeg_frame_to_rgba(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
bool mpeg_frame_to_bgra(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
bool mpeg_frame_to_argb(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
bool mpeg_frame_to_abgr(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride);
