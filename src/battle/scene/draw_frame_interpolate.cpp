#include "battle/scene/draw_frame_interpolate.h"

#include "battle/scene/draw_snapshot_build.h"
#include "battle/scene/fight_view.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/world.h"

void draw_frame_interpolate(FightView& view, const World& previous_world, const World& world)
{
    draw_snapshot_build(view.previous, previous_world, view.follow_slot);
    draw_snapshot_build(view.current, world, view.follow_slot);
    if (!previous_world.battle_data)
        return;
    for (int slot = 0; slot < kDrawFighterCount; ++slot) {
        const FighterSlot& before = previous_world.fighters[slot];
        const FighterSlot& after = world.fighters[slot];
        if (before.in_use == 0 || after.in_use == 0)
            continue;
        float* centre = view.current.fighters[slot].warp_centre;
        for (int i = 0; i < 3; ++i)
            centre[i] += fixed::to_float(fixed::wrap_sub(before.position[i], after.position[i]));
    }
}

void fight_view_restart(FightView& view, const World& world)
{
    view.follow_slot = -1;
    draw_frame_interpolate(view, world, world);
}
