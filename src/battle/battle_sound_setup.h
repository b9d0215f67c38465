#pragma once

#include <cstdint>

struct Audio;
struct BattleSounds;
struct StageObjects;
struct StagePropTables;
struct StageState;

// Loads the fight's sound banks into their slots and starts the area's ambience, heard
// from place.
void battle_sound_setup(BattleSounds& sounds, Audio& audio, const StagePropTables& stage_record,
                        std::int32_t area, const float (&place)[3], const StageObjects& objects,
                        const StageState& stage);
