#include "battle/effects/emitter_system_update.h"

// Not built yet: nothing moves.

void emitter_system_update(EmitterSystem& system)
{
    (void)system;
}
