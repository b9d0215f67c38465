/*
 * Supplies the default start for FxEmitterStarts, a plain forward to emitters_start_effect_set
 * that never reads its context, so the context can be null.
 */
#include "battle/effects/fx_emitter_starts.h"

#include "battle/effects/emitters_start.h"

namespace {

EmitterHandle fx_emitter_starts_system(void* context, EmitterSystem& system, std::int32_t set,
                                       const Vec3f& position, const Vec3f& previous)
{
    (void)context;
    return emitters_start_effect_set(system, set, position, previous);
}

} // namespace

FxEmitterStarts fx_emitter_starts_default()
{
    return FxEmitterStarts{&fx_emitter_starts_system, nullptr};
}
