#pragma once

#include <cstdint>
#include <variant>

#include "frontend/front_end.h"

// The battle state's steps, shared by its update, its pause and the test drive.
inline constexpr std::int32_t kBattleAskStep = 0;
inline constexpr std::int32_t kBattleFadeInStep = 1;
inline constexpr std::int32_t kBattleRunningStep = 2;
inline constexpr std::int32_t kBattleFadingStep = 3;
inline constexpr std::int32_t kBattleDoneStep = 4;

// Modes of the music and sound-group pause calls.
inline constexpr int kSoundPauseMode = 0;
inline constexpr int kSoundResumeMode = 1;

// The fight group's part of the per-screen record. Reached under a record of another group
// (a front end no fight state was entered in yet), it starts from a fresh one.
inline BattleScreen& battle_screen(FrontEnd& front_end)
{
    if (BattleScreen* screen = std::get_if<BattleScreen>(&front_end.screen))
        return *screen;
    return front_end.screen.emplace<BattleScreen>();
}

// The PC options screen is open over the paused fight.
inline bool pc_config_open(const FrontEnd& front_end)
{
    return front_end.options.overlay_open;
}
