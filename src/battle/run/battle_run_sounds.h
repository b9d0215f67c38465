#pragma once

#include "battle/sound/hud_lock_states.h"

struct Audio;
struct BattleRun;
struct World;

// One step's fight sounds, heard where the fight is listened to; locks: the HUD's lock
// states when it moved on this step, else none.
void battle_step_sounds_play(BattleRun& run, Audio& audio, const World& previous, const World& world,
                             const HudLockStates* locks);
// Stops every sound the fight started.
void battle_run_sounds_stop(BattleRun& run);
