#pragma once

struct EmitterSystem;

// One update of every active emitter and its particles.
void emitter_system_update(EmitterSystem& system);
