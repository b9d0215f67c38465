#pragma once

#include "pc/settings/pc_setting_keys.h"

struct BrindleHandle;
struct World;

// The World's four per-seat double-tap-step flags from each player's setting
// (kDoubleTapStepKey; on when the player has none).
void double_tap_step_on(World& world, BrindleHandle& framework);
