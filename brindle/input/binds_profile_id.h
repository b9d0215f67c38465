#pragma once

#include <cstdint>
#include <random>
#include <unordered_set>

// Binds-profile ids: eight-digit numbers drawn uniformly, redrawn while taken.
inline constexpr std::int32_t kBindsProfileIdMin = 10000000;
inline constexpr std::int32_t kBindsProfileIdMax = 99999999;
// Draws that may hit taken ids before one more is returned untested.
inline constexpr int kBindsProfileIdTries = 4096;

// The calling thread's generator, seeded once from the system's random device on the
// thread's first use; used for nothing else.
std::mt19937& binds_profile_id_generator();

std::int32_t draw_binds_profile_id(std::mt19937& generator, const std::unordered_set<std::int32_t>& taken);
