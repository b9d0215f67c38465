#pragma once

#include <cstdint>

#include "world/fixed/rand_table.h"
#include "world/stage/stage_setup.h"
#include "world/stage/stage_state.h"

struct BattleCollisionGrid;
struct StagePropTables;

// The random scatter gives up after this many attempts: each attempt takes two draws
// from a table of 2047, so past it the attempts repeat and find no new cell.
inline constexpr int kScatterAttemptCap = 2047;
inline constexpr int kScatterCells = 80;

// Fills the block for a new fight: craft, crates and props; draws from the random index.
void stage_events_init(StageState& stage, const StagePropTables* tables, const StageSetup& setup,
                       const RandTable& table, std::int32_t& random);
// One step of props, supply craft, crates, hit flash and shake; draws from the random index.
void stage_events_tick(StageState& stage, const RandTable& table, std::int32_t& random, std::int32_t step,
                       const BattleCollisionGrid* grid);

// Pushes an event of this step; dropped without report when 64 are held.
void stage_event_push(StageState& stage, const StageEvent& event);
void stage_event_add(StageState& stage, std::uint8_t kind, std::int32_t x, std::int32_t y, std::int32_t z,
                     std::int32_t a, std::int32_t b, std::int32_t c);

void stage_set_hit_ticks(StageState& stage, std::int32_t ticks);
void stage_set_shake_ticks(StageState& stage, std::int32_t ticks);

// The next prop record, cleared, or null when all 102 are used.
StageProp* stage_prop_alloc(StageState& stage);
// The crate scatter of selectors 6 and 7 from placement row 8; returns the cells found
// (fewer than 80 when the attempts ran out). row continues the running row number.
int stage_props_scatter(StageState& stage, const RandTable& table, std::int32_t& random, std::int32_t& row);
