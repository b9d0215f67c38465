#pragma once

#include "ui/stand/stand_scene_calls.h"

struct ModelStand;

// Puts the scene's drawing steps into the run's stand, for a shell that sees only the stand's
// owner header; without them the stand draws nothing.
void model_stand_bind_scene(ModelStand& stand, StandSceneCalls scene);
