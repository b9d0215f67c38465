#pragma once

struct LockTargetPartRow;
struct World;

// The lock-target part row of the fight's data in battle phases 3 and 6: the row of the
// battle-state code (8..18) of the first fighter in use with a seat whose code is in that
// range; null in other phases, without such a fighter, without data or past the table.
const LockTargetPartRow* world_lock_target_part(const World& world);
