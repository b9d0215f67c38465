#pragma once

#include <cstdint>

struct EffectsTables;
struct EmitterSystem;
struct FxState;

// Every part of a freshly loaded state to its start of fight on the stage selector; run
// once per fight, right after a successful fx_load. Every caller passes seed 0. Some values
// keep what they held (see the .cpp); none of them changes what the next step shows.
void fx_reset(FxState& fx, std::int32_t stage_selector, std::int32_t seed);
// The emitter part of the reset: the tables' particle records copied, the cursors, serials
// and seed restarted, every emitter stopped and the billboards emptied.
void emitter_system_reset(EmitterSystem& system, const EffectsTables& tables, std::uint32_t seed);
