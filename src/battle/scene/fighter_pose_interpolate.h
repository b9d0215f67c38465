#pragma once

struct FightView;
struct FighterDrawRecord;

// The fighter of slot between the view's previous (fraction 0) and current (1) snapshot:
// a fighter present in only one of them is the current record unchanged.
void fighter_pose_interpolate(FighterDrawRecord& record, const FightView& view, int slot, float fraction);
