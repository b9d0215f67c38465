#pragma once

#include <vector>

#include "world/data/lock_target_part_row.h"

struct SceneEnding;

// The craft families' rows of battle states 8..18: each is that state's ending shot read as
// fourteen words, so a fight without an ending has none.
std::vector<LockTargetPartRow> lock_target_parts_from_ending(const SceneEnding& ending);
