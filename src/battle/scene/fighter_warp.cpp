#include "battle/scene/fighter_warp.h"

#include "world/fighter/fighter_queries.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr float kDefaultWarpStrength = 0.25f;
constexpr float kWarpDrop = -10.0f; // the sweep's lowest offset from the fighter's height
constexpr float kWarpBandWidth = 5.0f;

// How far below its top the sweep stands in each warp state, for a timer in ticks.
float warp_height_offset(std::int32_t state, float timer)
{
    if (state == 1 || state == 2)
        return timer / 60.0f * kWarpDrop;
    if (state == 3 || state == 4)
        return 0.0f;
    if (state == 5 || state == 6)
        return (60.0f - timer) / 60.0f * kWarpDrop;
    if (state == 7 || state == 8)
        return (20.0f - timer) / 20.0f * kWarpDrop;
    return kWarpDrop;
}

} // namespace

void fighter_warp_fill(const World& world, int slot, FighterDrawRecord& record)
{
    const FighterSlot& f = world.fighters[slot];
    record.warp_state = f.camo.camo_state;
    record.warp_timer = fixed::to_float(f.camo.camo_timer);
    const float d = warp_height_offset(record.warp_state, record.warp_timer);
    record.warp_centre[0] = fixed::to_float(f.position[0]);
    record.warp_centre[1] = fixed::to_float(f.position[1]) + d - kWarpDrop;
    record.warp_centre[2] = fixed::to_float(f.position[2]);
    record.warp_radius = kWarpBandWidth;
    record.warp_strength = -1.0f;
    // A seated pilot's shimmer is its camouflage's strength percentage (25 unless its chip
    // sets it); a computer pilot takes the default. A fighter out of action stays unset.
    if (fighter_is_active(world, slot) != 0)
        record.warp_strength =
            f.seat == kComputerSeat ? kDefaultWarpStrength : float(f.camo.camo_lock_hit) / 100.0f;
}

bool fighter_in_warp(const FighterDrawRecord& record)
{
    return record.warp_state >= 1 && record.warp_state <= 8;
}

float warp_strength(const FighterDrawRecord* records, int count)
{
    float strength = kDefaultWarpStrength;
    for (int i = 0; i < count; ++i) {
        const FighterDrawRecord& r = records[i];
        if (r.present != 0 && r.warp_strength >= 0.0f && r.warp_strength <= 1.0f)
            strength = r.warp_strength;
    }
    return strength;
}
