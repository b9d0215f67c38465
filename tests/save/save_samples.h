#pragma once

#include <cstdint>

struct SaveSnapshot;

// Snapshots for the save tests, filled from a seed. Every value is one the text carries
// exactly (names end at their first -1, flags are 0 or 1, the cheat rules are choices,
// unused slots and empty entries are empty). Some queue counts run past the 72 tickets a
// queue holds, for the writer; sample_fit_ranges brings them in, and then written and read
// back the snapshot is equal. `full` makes every queue hold 72 tickets and every roster
// entry be set.
void fill_sample_snapshot(SaveSnapshot& snapshot, std::uint32_t seed, bool full = false);
// Folds the queue counts into 0..72 (those already inside stay).
void sample_fit_ranges(SaveSnapshot& snapshot);
