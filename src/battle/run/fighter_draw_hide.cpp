/*
 * Parses a list of slots into a bit mask and clears the present flag of the matching fighters in a
 * draw snapshot.
 */
#include "battle/run/fighter_draw_hide.h"

#include <cstdlib>

#include "battle/scene/draw_snapshot.h"

std::uint32_t fighter_draw_hide_mask(const char* text)
{
    std::uint32_t mask = 0;
    if (text == nullptr)
        return mask;
    const char* at = text;
    // Testing for a digit first rules out signs and spaces, so slot can't be negative in the
    // shift. "0,3" gives 1 | 8 = 9; "1,7,2" stops at 7 and gives 2.
    while (*at >= '0' && *at <= '9') {
        char* end = nullptr;
        const long slot = std::strtol(at, &end, 10);
        if (slot >= kDrawFighterCount)
            break;
        mask |= 1u << slot;
        at = end;
        if (*at != ',')
            break;
        ++at;
    }
    return mask;
}

std::uint32_t fighter_draw_hidden_slots()
{
    static const std::uint32_t mask = fighter_draw_hide_mask(std::getenv("GRAVELSTORM_DEV_HIDE"));
    return mask;
}

void fighter_draw_hide(DrawSnapshot& snapshot, std::uint32_t mask)
{
    for (int slot = 0; slot < kDrawFighterCount; ++slot)
        if ((mask & (1u << slot)) != 0)
            snapshot.fighters[slot].present = 0;
}
