#pragma once

#include "ui/stand/stand_scene_calls.h"

// The scene's own drawing steps for the menus' machine stand: poses by the fight's pose
// code, records to items, and the skinned (pass 4) and general (pass 2) command builders,
// whose draws go to the Ui's model draw list.
StandSceneCalls stand_scene_draw_calls();
