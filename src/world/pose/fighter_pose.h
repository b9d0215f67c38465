/*
 * Keeps a fighter's whole pose in integers, at byte offsets the asserts pin down. The skeleton
 * walk writes node frames by part and slot and marks them in node_masks, and later steps look
 * frames up by the same pair. Frames and masks stay in place between ticks, which lets the next
 * walk blend the old pose into the new one.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/fixed/fixed_frame.h"

// The fighter's skeleton pose, computed in fixed point every tick.
struct FighterPose {
    struct AttachPoint {
        std::int32_t kind; // -1 none
        std::int32_t position[3];
        std::int32_t previous_position[3];
        std::int32_t direction[3];
        std::int32_t part;
        std::int32_t slot;
    };

    static constexpr int kParts = 3;
    static constexpr int kNodeSlots = 20;
    static constexpr int kMounts = 6;
    static constexpr int kAttachPoints = 20;
    static constexpr int kWeaponMounts = 4;
    static constexpr int kBlocks = 16;

    FixedFrame node_frames[kParts][kNodeSlots];
    // A set bit means node_frames holds a frame for that slot, perhaps from an earlier tick, since
    // starting a walk does not clear the masks.
    std::uint32_t node_masks[kParts];
    FixedFrame mount_frames[kMounts];
    std::uint8_t mount_valid[kMounts];
    // Fills bytes 3186 and 3187 so that tip_origin starts on a four-byte boundary without an
    // unnamed gap.
    std::uint8_t reserved_3186[2];
    std::int32_t tip_origin[3];
    // Entries 0 to 13 belong to the leg class; 14 to 19 are filled in the order the walk meets
    // attach nodes.
    AttachPoint attach_points[kAttachPoints];
    // Counts the attach nodes met in the current walk, including those beyond the six entries that
    // have room.
    std::int32_t attach_count;
    FixedFrame block_frames[kWeaponMounts][kBlocks];
    std::int32_t block_frame_counts[kWeaponMounts];
    std::int32_t block_positions[kWeaponMounts][kBlocks][3];
    std::uint32_t block_angles[kWeaponMounts][kBlocks][3];
    FixedFrame back_aim_frames[2];
    std::int32_t back_aim_angles[2];
    std::int32_t back_aimed_blocks[2];
    std::int32_t root_offset[2];
    // Frames stored per part in the current walk; a zero for part 0 tells the walk that its first
    // frame is still to come.
    std::int32_t part_counts[kParts];
};
static_assert(sizeof(FighterPose::AttachPoint) == 48);
static_assert(sizeof(FighterPose) == 8920);
static_assert(offsetof(FighterPose, node_masks) == 2880);
static_assert(offsetof(FighterPose, mount_frames) == 2892);
static_assert(offsetof(FighterPose, mount_valid) == 3180);
static_assert(offsetof(FighterPose, tip_origin) == 3188);
static_assert(offsetof(FighterPose, attach_points) == 3200);
static_assert(offsetof(FighterPose, attach_count) == 4160);
static_assert(offsetof(FighterPose, block_frames) == 4164);
static_assert(offsetof(FighterPose, block_frame_counts) == 7236);
static_assert(offsetof(FighterPose, block_positions) == 7252);
static_assert(offsetof(FighterPose, back_aim_frames) == 8788);
static_assert(offsetof(FighterPose, back_aim_angles) == 8884);
static_assert(offsetof(FighterPose, back_aimed_blocks) == 8892);
static_assert(offsetof(FighterPose, root_offset) == 8900);
static_assert(offsetof(FighterPose, part_counts) == 8908);

// The mount frame of a weapon's tip.
inline constexpr int kTipFrame = 4;
