#include "battle/scene/fighter_warp.h"

namespace {

constexpr float kDefaultWarpStrength = 0.25f;

} // namespace

bool fighter_in_warp(const FighterDraw& record)
{
    return record.warp_state >= 1 && record.warp_state <= 8;
}

float warp_strength(const FighterDraw* records, int count)
{
    float strength = kDefaultWarpStrength;
    for (int i = 0; i < count; ++i) {
        const FighterDraw& r = records[i];
        if (r.present != 0 && r.warp_strength >= 0.0f && r.warp_strength <= 1.0f)
            strength = r.warp_strength;
    }
    return strength;
}
