#pragma once

struct FightView;
struct FighterDrawRecord;

// Fighter slot's drawn pose between the view's previous (alpha 0) and current snapshot.
void fighter_pose_interpolate(FighterDrawRecord& record, const FightView& view, int slot, float alpha);
