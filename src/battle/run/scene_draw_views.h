#pragma once

#include <string>

#include "battle/scene/scene_view.h"

struct BattleRun;
struct FightView;
struct Renderer;
struct World;

inline constexpr int kSplitViews = 4;

// The run's split-screen views (count clamped to 0..4) into views: each from its seat's
// camera between the last two steps, widened by the seat's camera mode (none for a seat
// outside 0..3, which also follows seat 0's camera), placed by the view table; the slots
// past the count keep the full-screen defaults. Returns the count.
int scene_views_build(const BattleRun& run, const FightView& view, const Renderer& renderer, float fraction,
                      SceneView (&views)[kSplitViews]);
// One frame of the split-screen scene: the fighters between the last two steps, every view
// of the run's table (one full-screen view when it has none), ended in the renderer. False
// when the renderer failed or the run has no scenery. A captured frame prints the
// GRAVELSTORM_DEV_VIEWS trace when asked, and GRAVELSTORM_DEV_HIDE leaves fighters out.
bool scene_draw_views(BattleRun& run, const World& world, const FightView& view, Renderer& renderer,
                      const std::string& capture_path, float fraction);
