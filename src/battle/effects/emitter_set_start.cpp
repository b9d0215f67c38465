/*
 * Wraps the real set starter in one std::function, built on first use and shared by reference.
 */
#include "battle/effects/emitter_set_start.h"

#include "battle/effects/emitters_start.h"

const EmitterSetStart& emitter_set_start_default()
{
    static const EmitterSetStart start = emitters_start_effect_set;
    return start;
}
