#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_table.h"
#include "world/stage/stage_state.h"

struct BattleCollisionGrid;

// A crate draw that keeps missing the allowed kinds gives up after this many draws:
// the table holds 2047 values, so further draws repeat the ones already seen.
inline constexpr int kCrateRedrawCap = 2047;

// A new run: route choice, craft and crates reset, crate kinds drawn.
void stage_craft_start(StageState& stage, const RandTable& table, std::int32_t& random);
// One step of the craft and its crates.
void stage_craft_tick(StageState& stage, const RandTable& table, std::int32_t& random,
                      const BattleCollisionGrid* grid);
// The craft's point on its current segment at t; its position when the route has no segment.
fixed::Vec3 route_bezier_point(const StageState& stage);
// A shot hit the craft; whether it was flying and is now coming down.
bool stage_craft_shot_down(StageState& stage);
bool stage_craft_hold(StageState& stage);
bool stage_craft_resume(StageState& stage);
// One of the seven ending flights; its height.
std::int32_t stage_craft_start_ending(StageState& stage, std::uint32_t flight);
void stage_craft_off(StageState& stage);
