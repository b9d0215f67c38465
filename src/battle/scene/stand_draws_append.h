#pragma once

struct SceneDrawList;

// Appends from's draw commands to frame after what frame holds, each constant block copied
// into frame's arena and the command's offset moved to the copy.
void stand_draws_append(SceneDrawList& frame, const SceneDrawList& from);
