#pragma once

struct Emitter;
struct EmitterSystem;
struct Particle;

// Completes a particle the emitter update has just taken and filled (active, clock, record,
// gravity, spawn position, params, shape scale, matrix) and gives it its first update. A burst
// line lays up to eight more copies along the emitter's matrix.
void particle_start(EmitterSystem& system, Emitter& emitter, Particle& particle);
