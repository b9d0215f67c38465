#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kCameraRailTable = 0x2329F8; // per rail: points address, count
inline constexpr std::uint32_t kCameraRailZones = 0x232AD8; // per rail: address of five zones
inline constexpr std::int32_t kCameraRails = 8;

// The text of tables/camera_rails.sexp: the eight rails in the port frame (z negated). False,
// with the rail and its count in the error, when a rail's points don't fit the executable.
bool camera_rails_text(const XbeImage& xbe, std::string& text, std::string& error);

// False after "scenes: <error>" for a rail that doesn't fit, or after the write's own line.
bool write_camera_rails(TablesContext& context);

} // namespace extract
