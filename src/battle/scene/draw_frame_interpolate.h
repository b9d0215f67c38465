#pragma once

struct DrawSnapshot;
struct FightView;
struct World;

// Rebuilds both draw snapshots: previous from the World before the last step, current
// from the World after it. No failure.
void draw_frame_interpolate(DrawSnapshot& previous, DrawSnapshot& current, const World& previous_world,
                            const World& world);
// A fight's first frames: both snapshots back to their defaults and filled from world
// as previous and current, no fighter followed; no earlier step is needed to draw.
void fight_view_restart(FightView& view, const World& world);
