#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr std::uint32_t kSceneCameraRows = 0x258E68;
inline constexpr std::int32_t kSceneCameraRowCount = 47;
inline constexpr std::uint32_t kSceneCameraRowSize = 12;

// The text of tables/scene_cameras.sexp: every scene state whose row names a camera or a
// root track; scenes gets how many were written.
std::string scene_cameras_text(const XbeImage& xbe, std::int32_t& scenes);

bool write_scene_cameras(TablesContext& context);

} // namespace extract
