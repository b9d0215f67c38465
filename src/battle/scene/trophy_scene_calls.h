#pragma once

#include "ui/widgets/trophy_calls.h"

// The menus' trophy steps on a trophy scene of their own, which the calls keep alive.
TrophyCalls trophy_scene_calls();
