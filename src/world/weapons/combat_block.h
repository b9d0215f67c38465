/*
 * Holds the shots, threats and events of combat in fixed arrays, so nothing is allocated during a
 * fight. The asserts pin the layout, and a resized record shifts what follows it.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/weapons/combat_event.h"
#include "world/weapons/shot_record.h"
#include "world/weapons/threat_record.h"

// Shots, per-fighter threats and the combat events of the current step.
struct CombatBlock {
    static constexpr int kShots = 1024;
    static constexpr int kEvents = 128;

    ShotRecord shots[kShots];
    std::int32_t shot_cursor;
    ThreatRecord threats[6];
    // The threats end at 144564; these 4 bytes bring the events to a multiple of 8, which their
    // 64-bit step needs.
    std::uint8_t reserved_144564[4];
    CombatEvent events[kEvents];
    std::int32_t event_count;
    std::uint8_t reserved_152764[4];
};
static_assert(sizeof(CombatBlock) == 152768);
static_assert(offsetof(CombatBlock, shot_cursor) == 143360);
static_assert(offsetof(CombatBlock, threats) == 143364);
static_assert(offsetof(CombatBlock, events) == 144568);
static_assert(offsetof(CombatBlock, event_count) == 152760);
