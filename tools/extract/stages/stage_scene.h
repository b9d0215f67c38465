#pragma once

#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// Stage selector = stage * 2 + night; every per-stage table has eight entries.
inline constexpr int kStageSelectors = 8;
// The longest entry-point and object lists written: a damaged executable's count can't
// grow the text past them.
inline constexpr std::int32_t kStageListBound = 1001;

inline constexpr const char* kStageScenePath = "tables/stage_scene.sexp";
inline constexpr const char* kStageLightingPath = "tables/stage_lighting.sexp";

// The text of tables/stage_scene.sexp: the LOD distances, then per selector its model set,
// collision grid, entry points and objects, positions in the port frame (z and yaw negated).
std::string write_stage_scene(const XbeImage& xbe);

} // namespace extract
