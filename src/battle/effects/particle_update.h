#pragma once

struct Emitter;
struct EmitterSystem;
struct Particle;
struct ParticleRecord;

// One update of a live particle: speed bounds, motion, colour and scale curves, spin, its
// billboards, then age and death.
void particle_update(EmitterSystem& system, Emitter& emitter, Particle& particle);
// Gravity, forces A and B, drag and the ground hop: the velocity change of one update.
void particle_apply_curves(EmitterSystem& system, Emitter& emitter, Particle& particle,
                           const ParticleRecord& rec);
