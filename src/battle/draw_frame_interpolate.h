#pragma once

struct DrawSnapshot;
struct World;

// Fills the previous and current draw snapshots from the two simulation states.
void draw_frame_interpolate(DrawSnapshot& previous, DrawSnapshot& current, const World& previous_world,
                            const World& world);
