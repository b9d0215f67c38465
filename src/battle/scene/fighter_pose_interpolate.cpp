#include "battle/scene/fighter_pose_interpolate.h"

#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_draw_record.h"

// The snapshots keep no fighter poses yet, so no fighter is drawn: the record stays at its
// default, not valid.
void fighter_pose_interpolate(FighterDrawRecord& record, const FightView& view, int slot, float alpha)
{
    (void)view;
    (void)slot;
    (void)alpha;
    record = FighterDrawRecord{};
}
