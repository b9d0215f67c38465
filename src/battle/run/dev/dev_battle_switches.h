#pragma once

#include <cstdint>

struct BattleRun;
struct World;

// A developer switch's "%d:%d" text as two numbers; both -1 (and false) unless two were read.
struct SwitchPair {
    bool read = false;
    std::int32_t first = -1;
    std::int32_t second = -1;
};
SwitchPair parse_switch_pair(const char* text);

inline constexpr const char* kVsKoVariable = "GRAVELSTORM_VS_KO";
inline constexpr const char* kDevBattleLoopVariable = "GRAVELSTORM_DEV_BATTLE_LOOP";
inline constexpr const char* kDevNoHudFxVariable = "GRAVELSTORM_DEV_NO_HUD_FX";

// Knocks slot out in the step that takes the count from step to step + 1: its durability
// becomes 0 when the World's step count equals step. Slots outside 0..5 do nothing.
void vs_ko_apply(World& world, const SwitchPair& step_and_slot);
// vs_ko_apply with GRAVELSTORM_VS_KO, read on the first call and kept for the run.
void dev_vs_ko(World& world);
// GRAVELSTORM_DEV_NO_HUD_FX set (any value but "0"): fights build and draw neither their
// HUD nor their effects. Read on the first call and kept.
bool dev_no_hud_fx();
// GRAVELSTORM_DEV_BATTLE_LOOP (fight clock:restarts), read on the first call and kept.
const SwitchPair& dev_battle_loop();
// The dev battle loop's step with loop (fight clock:restarts): once the fight clock
// reaches the first number, ends the fight and starts it again, at most the second number
// of times over the run ("battle loop: %s" on a failed start).
void battle_loop_restart(BattleRun& run, World& world, const SwitchPair& loop);
