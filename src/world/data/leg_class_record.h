#pragma once

#include <cstdint>

#include "world/data/battle_leg_attachment.h"
#include "world/data/motion_timing_row.h"
#include "world/fighter/root_motion_slot.h"

// What every fighter of one leg class shares: motion timing, root motion, radius and
// attachment points.
struct LegClassRecord {
    static constexpr int kClasses = 21;
    static constexpr int kMotionSlots = 37;
    static constexpr int kAttachments = 14;

    MotionTimingRow timing[kMotionSlots];
    RootMotionSlot root[kMotionSlots];
    std::int32_t radius = 0;    // 0..2.0
    std::int32_t root_walk = 0; // 0 none
    std::int32_t root_run = 0;
    std::uint8_t motions_loaded = 0;
    BattleLegAttachment attachments[kAttachments];
};
