#pragma once

struct DrawSnapshot;
struct World;

// Rebuilds both draw snapshots: previous from the World before the last step, current
// from the World after it. No failure.
void draw_frame_interpolate(DrawSnapshot& previous, DrawSnapshot& current, const World& previous_world,
                            const World& world);
