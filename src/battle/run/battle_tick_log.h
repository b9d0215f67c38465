#pragma once

#include <cstdint>

// The services a battle tick calls, in the order it may call them.
enum class TickCall : std::uint8_t {
    kVsKo,
    kHurtInjection,
    kReplayInput,
    kRecorderNote,
    kWorldStep,
    kFrameSample,
    kHashPrint,
    kReplayCheck,
    kReplayRecord,
    kDrawInterpolate,
    kPlaceCameras,
    kHudUpdate,
    kStageAnim,
    kStageObjects,
    kFxStepUpdate,
    kAudioStep,
    kBattleSounds,
    kCombatSounds,
    kFighterSounds,
    kFighterReplacement,
    kDevBattleLoop,
    kStepSpan,
};

// What the last tick asked of the services around the simulation, in call order; the
// scene, effects and sound read it until they can be watched for themselves.
struct BattleTickLog {
    static constexpr int kMaxCalls = 32;

    TickCall calls[kMaxCalls] = {};
    std::int32_t count = 0;
    float listener[3] = {};    // where the step's sounds were heard from, when audio was given
    std::uint64_t span_ns = 0; // added to the steps span
};

inline void tick_log_note(BattleTickLog& log, TickCall call)
{
    if (log.count < BattleTickLog::kMaxCalls)
        log.calls[log.count++] = call;
}
