#include "battle/effects/emitters_start.h"

#include "battle/effects/effects_tables.h"
#include "battle/effects/emitter_system.h"

// The emitters have no particle update yet, so none is started: every set gives none.
EmitterHandle emitters_start_effect_set(EmitterSystem& system, std::int32_t set, const Vec3f& position,
                                        const Vec3f& previous)
{
    (void)set;
    (void)position;
    (void)previous;
    system.last_started.clear();
    return kNoEmitter;
}
