/*
 * Searches the particle ring for an inactive slot after next_particle; with all slots live it ends
 * at next_particle + 1.
 */
#include "battle/effects/emitter_next_free_particle.h"

#include "battle/effects/emitter.h"

std::int32_t emitter_next_free_particle(Emitter& emitter)
{
    std::int32_t slot = (emitter.next_particle + 1) % Emitter::kParticles;
    for (int step = 0; step < Emitter::kParticles && emitter.particles[slot].active; ++step)
        slot = (slot + 1) % Emitter::kParticles;
    return slot;
}
