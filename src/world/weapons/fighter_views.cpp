/*
 * Hands out a fighter's view frame from a per-slot cache, rebuilding it through fighter_view_frame
 * only on first use or when one of the eight camera words differs from the kept copy.
 */
#include "world/weapons/fighter_views.h"

#include "world/weapons/lock_view.h"

const ViewFrame& FighterViews::of(int slot, const FighterSlot& fighter)
{
    const FighterCamera& c = fighter.camera;
    const std::array<std::uint32_t, 8> camera = {c.eye[0],    c.eye[1],    c.eye[2], c.target[0],
                                                 c.target[1], c.target[2], c.yaw,    c.pitch};
    Kept& kept = kept_[std::size_t(slot)];
    if (!kept.valid || kept.camera != camera) {
        kept.frame = fighter_view_frame(fighter);
        kept.camera = camera;
        kept.valid = true;
    }
    return kept.frame;
}
