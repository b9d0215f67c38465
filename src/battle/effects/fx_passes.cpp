/*
 * Binds the effects' own passes into one constant table of function pointers.
 */
#include "battle/effects/fx_passes.h"

#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_system_update.h"
#include "battle/effects/emitters_start.h"
#include "battle/effects/fighter_fx_update.h"
#include "battle/effects/fx_bubbles.h"
#include "battle/effects/fx_combat_events.h"
#include "battle/effects/fx_debris.h"
#include "battle/effects/fx_decals.h"
#include "battle/effects/fx_follow.h"
#include "battle/effects/fx_sprites.h"
#include "battle/effects/fx_stage_events.h"
#include "battle/effects/fx_trails.h"
#include "battle/effects/lamp_glows.h"
#include "battle/effects/part_breaks.h"
#include "battle/effects/screen_overlays.h"
#include "battle/effects/shot_models.h"

const FxPasses& fx_passes_default()
{
    // Filled by position, so the entries must keep the order of the struct's fields: swapping two
    // of one signature, such as fighter_fx_update and lamp_glows_update, still compiles. For the
    // overloaded stage event functions the field's pointer type picks the form without a start
    // function. Static storage keeps the returned reference valid.
    static constexpr FxPasses passes{
        shot_models_build,     bubbles_capture,
        fx_combat_event,       fx_stage_event,
        fx_stage_event_late,   emitters_start_effect_set,
        fx_sprite_start,       emitter_set_matrix,
        overlay_queue_add,     fighter_fx_update,
        lamp_glows_update,     break_fx_update,
        fx_follow_update,      decal_spawn,
        bubbles_update,        debris_update,
        fx_sprites_update,     craft_and_props_update,
        fx_trails_age,         screen_overlays_update,
        emitter_system_update,
    };
    return passes;
}
