#include "battle/draw_frame_interpolate.h"

// The scene fills the snapshots once it draws fighters; until then they keep what the
// cameras write into them.
void draw_frame_interpolate(DrawSnapshot& previous, DrawSnapshot& current, const World& previous_world,
                            const World& world)
{
    (void)previous;
    (void)current;
    (void)previous_world;
    (void)world;
}
