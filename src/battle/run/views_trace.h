#pragma once

#include <string>

#include "battle/scene/scene_view.h"

struct DrawSnapshot;

// GRAVELSTORM_DEV_VIEWS, a developer switch for the end-to-end tests: when it is set, every
// captured frame of a versus fight prints the cameras of its views and where its fighters
// are drawn, so that a test can project the fighters into the capture by a model of its own.

// The frame's lines for the capture shot: per view
// "views: view V seat S rect X Y W H eye X Y Z yaw Y pitch P roll R fov F of SHOT", then per
// present fighter record "views: fighter K at X Y Z yaw Y of SHOT" (angles in radians, fov in
// degrees, the rect on the 640 x 480 base).
std::string views_trace_text(const SceneView* views, int count, const DrawSnapshot& snapshot,
                             const std::string& shot);
// Whether GRAVELSTORM_DEV_VIEWS is set, read once per run.
bool views_trace_asked();
