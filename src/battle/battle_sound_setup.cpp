#include "battle/battle_sound_setup.h"

#include <algorithm>

#include "battle/battle_sounds.h"

// No bank is loaded yet: the fight's sounds remember what they were set up with.
void battle_sound_setup(BattleSounds& sounds, Audio& audio, const StagePropTables& stage_record,
                        std::int32_t area, const float (&place)[3], const StageObjects& objects,
                        const StageState& stage)
{
    (void)audio;
    (void)stage_record;
    (void)objects;
    (void)stage;
    sounds.set_up = true;
    sounds.area = area;
    std::copy(place, place + 3, sounds.place);
}
