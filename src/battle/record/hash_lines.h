#pragma once

struct World;

// Prints "hash <step> <full> <sim>" when interval > 0 and the step count is a multiple of it.
void print_world_hash(const World& world, int interval);
// Prints "part <step> <name> <hash>" for every piece of the World's state-part hashes.
void print_state_parts(const World& world);
