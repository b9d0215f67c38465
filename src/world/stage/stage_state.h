/*
 * Gathers the changing state of a fight's stage in one flat block with a fixed byte layout. The
 * fields from selector to no_crates repeat StageSetup at a shift of 8 bytes (weights_row is at 8
 * there and at 16 here), so a change to one struct has to be matched in the other. Props and
 * events sit in fixed arrays with a count beside each, and the asserts stop the build when a field
 * moves.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/stage/stage_event.h"
#include "world/stage/stage_prop.h"
#include "world/stage/supply_craft.h"
#include "world/stage/supply_crate.h"

struct StagePropTables;

// Everything on the stage that moves or changes during a fight, the fighters apart.
struct StageState {
    static constexpr int kProps = 102;
    static constexpr int kEvents = 64;

    const StagePropTables* tables; // owned by the battle scene
    std::int32_t selector;
    std::uint8_t no_scatter;
    std::uint8_t no_craft;
    std::uint8_t no_money_crates;
    std::uint8_t gates_by_command_only;
    std::int32_t weights_row;
    std::uint8_t no_crates;
    // Written-out padding: no_crates is at 20, so these bytes bring active to 24.
    std::uint8_t reserved_21[3];
    std::uint8_t active;
    std::uint8_t reserved_25[3];
    std::int32_t prop_count;
    StageProp props[kProps];
    std::int32_t gates[4];
    SupplyCraft craft;
    SupplyCrate crates[3];
    std::int32_t hit_ticks;
    std::int32_t shake_ticks;
    std::int32_t shake_seat;
    std::int32_t shake_strength;
    std::int32_t shake_offset_a;
    std::int32_t shake_offset_b;
    std::int32_t event_count;
    StageEvent events[kEvents];
};
static_assert(sizeof(StageState) == 77704);
// Holds with 8-byte pointers, since tables comes first.
static_assert(offsetof(StageState, selector) == 8);
static_assert(offsetof(StageState, weights_row) == 16);
static_assert(offsetof(StageState, no_crates) == 20);
static_assert(offsetof(StageState, active) == 24);
static_assert(offsetof(StageState, prop_count) == 28);
static_assert(offsetof(StageState, props) == 32);
static_assert(offsetof(StageState, gates) == 74288);
static_assert(offsetof(StageState, craft) == 74304);
static_assert(offsetof(StageState, crates) == 74484);
static_assert(offsetof(StageState, hit_ticks) == 74604);
static_assert(offsetof(StageState, shake_strength) == 74616);
static_assert(offsetof(StageState, event_count) == 74628);
static_assert(offsetof(StageState, events) == 74632);
