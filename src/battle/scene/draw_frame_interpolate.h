#pragma once

struct FightView;
struct World;

// Rebuilds both draw snapshots with the view's followed slot: previous from the World
// before the last step, current from the World after it; then the current warp points
// are moved onto the previous step's so that only the warp's height blends. No failure.
void draw_frame_interpolate(FightView& view, const World& previous_world, const World& world);
// A fight's first frames: no fighter followed and both snapshots filled from world, so
// no earlier step is needed to draw.
void fight_view_restart(FightView& view, const World& world);
