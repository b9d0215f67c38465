#pragma once

#include <cstdint>
#include <random>
#include <unordered_set>

// Ids of framework profiles (user, input-settings and game-settings profiles) are random
// eight-digit numbers.
inline constexpr std::int32_t kProfileIdMin = 10000000;
inline constexpr std::int32_t kProfileIdMax = 99999999;
inline constexpr int kProfileIdDraws = 4096;

// The generator private to one id operation (one Tag per operation) and to the calling
// thread, seeded once on its first use from the system's random device.
template <typename Tag>
std::mt19937& profile_id_generator()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The first draw that taken does not hold; after 4096 taken draws, one more draw
// returned unchecked.
std::int32_t draw_profile_id(std::mt19937& generator, const std::unordered_set<std::int32_t>& taken);
