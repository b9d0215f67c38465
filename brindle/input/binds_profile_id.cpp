/*
 * Draws random profile ids from a generator that each thread owns, so drawing needs no lock.
 */
#include "brindle/input/binds_profile_id.h"

std::mt19937& binds_profile_id_generator()
{
    thread_local std::mt19937 generator(std::random_device{}());
    return generator;
}

std::int32_t draw_binds_profile_id(std::mt19937& generator, const std::unordered_set<std::int32_t>& taken)
{
    std::uniform_int_distribution<std::int32_t> range(kBindsProfileIdMin, kBindsProfileIdMax);
    // The limit ends the search even when nearly every id is taken.
    for (int i = 0; i < kBindsProfileIdTries; ++i) {
        const std::int32_t id = range(generator);
        if (taken.count(id) == 0)
            return id;
    }
    return range(generator);
}
