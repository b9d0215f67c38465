#pragma once

#include <cstdint>

#include "battle/sound/fighter_sound_record.h"

// Each fighter's own sounds, one record per slot, and their random seed.
struct FighterSounds {
    FighterSoundRecord records[6];
    std::uint32_t seed = 1;
};
