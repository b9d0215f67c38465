#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct World;

// One named piece of a World with its own hash, each from a fresh seed, so that a
// developer can see which piece of two Worlds differs.
struct StatePartHash {
    std::string name;
    std::uint64_t hash = 0;
};

// Appends the 73 pieces, always the same names in the same order; parts is not cleared.
void hash_state_parts(const World& world, std::vector<StatePartHash>& parts);
// The names of the pieces whose hashes differ between a and b, in list order, joined by
// single spaces; empty when all agree.
std::string diff_state_parts(const World& a, const World& b);
