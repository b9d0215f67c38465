#include "battle/sound/battle_sounds.h"

#include "audio/audio.h"
#include "battle/sound/battle_sound_state.h"

// The mixer has no cues yet: the state keeps its bookkeeping and nothing is heard.

void battle_sound_setup(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                        std::int32_t stage, const float listener[3], const SkyCraft& sky_craft,
                        const StageState& stage_block)
{
    (void)audio;
    (void)listener;
    (void)tables;
    (void)sky_craft;
    (void)stage_block;
    state = BattleSoundState{};
    state.stage = stage;
}

void battle_sound_events_play(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                              const StageState& stage_block, const SkyCraft& sky_craft,
                              const float listener[3])
{
    (void)state;
    (void)audio;
    (void)tables;
    (void)stage_block;
    (void)sky_craft;
    (void)listener;
}

void battle_sounds_stop(BattleSoundState& state, Audio& audio)
{
    (void)audio;
    state = BattleSoundState{};
}
