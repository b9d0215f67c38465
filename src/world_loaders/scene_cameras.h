#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sexp/sexp.h"
#include "world/data/scene_camera_curve.h"
#include "world/data/scene_root_tracks.h"
#include "world_loaders/scene_camera_entry.h"

struct PackFile;

// Added to the error of a missing scene table: the extraction step that writes them.
inline constexpr std::string_view kScenesHint = " (run gs_extract --only scenes)";

// The two readers of "tables/scene_cameras.sexp": the battle camera's float curves and
// the simulation's root routes. Both fail only when the table cannot be read.

// Empties the scene cameras, then fills one entry per (scene N ...) form with a camera.
bool load_scene_cameras(std::array<SceneCameraEntry, kSceneCameraCount>& scenes, const PackFile& core,
                        std::string& error);

// Clears the tracks, then takes each scene's duration and its root translate and
// rotate-about-y routes in 16.16.
bool load_stage_scene_cameras(SceneRootTracks& tracks, const PackFile& core, std::string& error);

// A (curve K (times ...) (values ...)) form with 16.16 values; anything else gives an
// empty curve that is not present.
void read_scene_curve(bsexp::SexpRef node, SceneCameraCurve<std::int32_t>& curve);
