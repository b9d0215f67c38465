#pragma once

#include <string>

#include "battle/scene/camera_pose.h"
#include "battle/scene/scene_view.h"

struct DrawSnapshot;
struct FighterDrawRecord;
struct Renderer;
struct Scenery;

// Draws one frame of the fight's scene and hands it to the renderer: the stage lighting of
// the frame, then per view (count clamped to 1..4) the stage, the fighters (from snapshot,
// or without one slot 0 alone, posed by the dance or idling) and their warps, the buckets in
// draw order, and the effects' screen sprites after the last view. time is in simulation
// steps (with the fraction), fraction the place between the last two steps. The renderer's
// result: false when it failed. capture_path is handed through.
bool scene_draw_frame(Scenery& scenery, Renderer& renderer, const SceneView* views, int view_count,
                      const DrawSnapshot* snapshot, const std::string& capture_path, float time,
                      float fraction);
// One full-screen view (the safe rect when the scenery asks for it) from camera.
bool scene_draw_view(Scenery& scenery, Renderer& renderer, const CameraPose& camera,
                     const DrawSnapshot* snapshot, const std::string& capture_path, float time,
                     float fraction);
// One view with record (if any) as fighter 0 and no other fighter; without a record, no
// snapshot at all.
bool scene_draw_record(Scenery& scenery, Renderer& renderer, const CameraPose& camera,
                       const FighterDrawRecord* record, const std::string& capture_path, float time,
                       float fraction);
