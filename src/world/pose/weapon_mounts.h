#pragma once

// The weapon parts on the four mounts: chains of up to 16 blocks hanging from the mount
// frames of the pose, the back weapons pitched towards their aim point.

#include <cstdint>
#include <vector>

#include "world/data/fighter_model.h"
#include "world/data/mount_block.h"
#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_frame.h"

// Frames of a block chain from the mount frame (and, for blocks that follow it, the
// alternate frame when given); returns how many were written, at most 16.
std::int32_t weapon_block_frames(const std::vector<MountBlock>& blocks, const std::int32_t (*positions)[3],
                                 const std::uint32_t (*angles)[3], const FixedFrame& mount,
                                 const FixedFrame* alternate, FixedFrame* out);
// Arm mounts 0 and 1; skip leaves the weapon part motion where it is.
void arm_mount_frames(FighterSlot& fighter, const FighterModel& model, bool skip);
// Back mounts 2 and 3, hung from the tip frame and aimed; skip leaves them unaimed.
void back_mount_frames(FighterSlot& fighter, const FighterModel& model, bool skip);
