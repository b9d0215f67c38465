/*
 * Holds the state of one shot in a 140-byte layout whose size and key offsets are checked at
 * compile time, so a moved or widened field fails the build.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// One shot, beam, melee volume, blast or area in the world.
struct ShotRecord {
    std::int32_t right[3];
    std::int32_t up[3];
    std::int32_t forward[3];
    std::int32_t origin[3];
    // Owner 17 is fighter 3, slot 2.
    std::int32_t owner; // fighter x 5 + weapon slot; -1 free
    std::int32_t target;
    std::int32_t position[3];
    std::int32_t previous[3];
    std::int32_t hit_point[3];
    std::int32_t velocity[3];
    std::int32_t older[3];
    // 0 leaves the record free for shot_alloc; shot_init sets 1 and a new blast gets 3.
    std::int32_t state;
    std::int32_t flags;
    std::int32_t life;
    std::int32_t radius;
    std::int32_t damage;
    std::uint8_t kind;
    std::uint8_t reserved_137;
    std::uint16_t seen_mask;
};
static_assert(sizeof(ShotRecord) == 140);
static_assert(offsetof(ShotRecord, owner) == 48);
static_assert(offsetof(ShotRecord, position) == 56);
static_assert(offsetof(ShotRecord, older) == 104);
static_assert(offsetof(ShotRecord, state) == 116);
static_assert(offsetof(ShotRecord, damage) == 132);
static_assert(offsetof(ShotRecord, kind) == 136);
static_assert(offsetof(ShotRecord, seen_mask) == 138);
