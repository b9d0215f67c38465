/*
 * Copies fighters' presence and positions from two world states into the previous and current draw
 * snapshots. A restart clears both snapshots and fills them from one world, so blending between
 * them yields no movement.
 */
#include "battle/scene/draw_frame_interpolate.h"

#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fight_view.h"
#include "world/world.h"

namespace {

constexpr float kInterpolateFixedOne = 65536.0f;

// The fighters' presence and places; their poses come with the scene's own snapshot
// build. The cameras are the battle camera's to place.
void fighters_from_world(DrawSnapshot& snapshot, const World& world)
{
    for (int slot = 0; slot < kDrawFighterCount; ++slot) {
        const FighterSlot& fighter = world.fighters[slot];
        FighterDraw& draw = snapshot.fighters[slot];
        // Resets everything first, so no pose or flag from an earlier frame survives in the slot.
        draw = FighterDraw{};
        draw.present = fighter.in_use;
        for (int axis = 0; axis < 3; ++axis) {
            // Positions are 16.16 fixed point: 98304 becomes 1.5. Elements 12 to 14 of the
            // transform hold the same translation and must agree with position.
            draw.position[axis] = float(fighter.position[axis]) / kInterpolateFixedOne;
            draw.transform[12 + axis] = draw.position[axis];
        }
    }
}

} // namespace

void draw_frame_interpolate(DrawSnapshot& previous, DrawSnapshot& current, const World& previous_world,
                            const World& world)
{
    fighters_from_world(previous, previous_world);
    fighters_from_world(current, world);
}

void fight_view_restart(FightView& view, const World& world)
{
    // Cleared whole because the fill below writes only the fighters.
    view.previous = DrawSnapshot{};
    view.current = DrawSnapshot{};
    view.follow_slot = -1;
    draw_frame_interpolate(view.previous, view.current, world, world);
}
