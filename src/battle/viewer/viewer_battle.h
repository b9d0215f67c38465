#pragma once

#include <string>

struct ViewerRun;

// Sets up the viewer's fight (or its free camera) from the launch options, on a run whose
// borrowed pointers are set: 0 ready, 1 when loading failed, 2 for an unreadable pose
// file, script or dance option, -1 when the pose comparison ran in place of the fight.
int viewer_setup(ViewerRun& run);
// One fixed step of the viewer's fight: the seats' input (or the script's or the pose
// file's pads), the World's step, the HUD and the trace lines.
void viewer_step(ViewerRun& run);
// Whether this frame draws the HUD: a fight's HUD, unless GRAVELSTORM_DEV_EYE is set.
bool viewer_hud_drawn(const ViewerRun& run);
// The pads' rumble after one step: this step's hits start programs, and every program
// plays, driving the pads whatever the game's vibration setting.
void viewer_rumble_step(ViewerRun& run);
// Stops every rumbling pad: out of focus and at the end.
void viewer_rumble_stop(ViewerRun& run);
// Draws one frame between the last two steps (alpha 0..1), saved to capture_path when it
// is not empty; false with the reason in SDL_GetError().
bool viewer_frame_draw(ViewerRun& run, float alpha, const std::string& capture_path);
