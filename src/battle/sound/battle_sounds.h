#pragma once

#include <cstdint>

struct Audio;
struct BattleSoundState;
struct SkyCraft;
struct StagePropTables;
struct StageState;

// The fight's banks and the stage's ambience and craft loops, at the start of a fight.
void battle_sound_setup(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                        std::int32_t stage, const SkyCraft& sky_craft, const StageState& stage_block);
// The stage's sound work after each step, heard from listener: the step's queued
// requests, the craft loops, the zone reverbs and the ambience countdowns.
void battle_sound_events_play(BattleSoundState& state, Audio& audio, const StagePropTables& tables,
                              const StageState& stage_block, const SkyCraft& sky_craft,
                              const float listener[3]);
// Stops the stage ambience and the shared loops at the fight's end and turns the reverb off.
void battle_sounds_stop(BattleSoundState& state, Audio& audio);
