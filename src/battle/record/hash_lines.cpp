/*
 * Writes World hashes to standard output as fixed-width hexadecimal lines that begin with the step
 * count, so the output of two runs can be compared line by line.
 */
#include "battle/record/hash_lines.h"

#include <cstdio>
#include <vector>

#include "world/hash/state_part_hash.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

void print_world_hash(const World& world, int interval)
{
    // Testing the interval first keeps zero out of the remainder. An interval of 60 prints at
    // steps 0, 60 and 120.
    if (interval <= 0 || world.step_count % interval != 0) {
        return;
    }
    std::printf("hash %lld %016llx %016llx\n", static_cast<long long>(world.step_count),
                static_cast<unsigned long long>(hash_record_full(world)),
                static_cast<unsigned long long>(hash_record(world)));
}

void print_state_parts(const World& world)
{
    std::vector<StatePartHash> parts;
    hash_state_parts(world, parts);
    for (const StatePartHash& part : parts) {
        std::printf("part %lld %s %016llx\n", static_cast<long long>(world.step_count), part.name.c_str(),
                    static_cast<unsigned long long>(part.hash));
    }
}
