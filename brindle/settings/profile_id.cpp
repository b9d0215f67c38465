/*
 * Finds an unused random id by drawing again whenever a number is taken, with a bound so that it
 * always ends.
 */
#include "brindle/settings/profile_id.h"

std::int32_t draw_profile_id(std::mt19937& generator, const std::unordered_set<std::int32_t>& taken)
{
    std::uniform_int_distribution<std::int32_t> ids(kProfileIdMin, kProfileIdMax);
    for (int draw = 0; draw < kProfileIdDraws; ++draw) {
        const std::int32_t id = ids(generator);
        if (taken.count(id) == 0)
            return id;
    }
    return ids(generator);
}
