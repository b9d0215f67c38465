#pragma once

struct ViewerRun;

// The viewer's fight is heard as a game fight is: its banks, the stage's sounds and each
// step's cues. Every call does nothing without an Audio.

// At the end of the set-up: the fight's banks and the stage's loops.
void viewer_sounds_setup(ViewerRun& run);
// After each step: the step's stage, combat and fighter cues, heard from seat 0's fighter.
void viewer_sounds_step(ViewerRun& run);
// Each frame: the 3D listener at the frame's camera.
void viewer_sounds_listen(ViewerRun& run);
// When the loop ends: the loops and the beams stop.
void viewer_sounds_stop(ViewerRun& run);
