#pragma once

#include <cstdint>

#include "world/collision/battle_collision_grid.h"

// A small stage: a flat floor at y 0 over x, z in -100..100 (two triangles), a wall
// x = 50 facing -x (y 0..15), a ramp rising toward +x over x -60..-20, and a degenerate triangle.
// Every cell and column lists every triangle of its vector, so cell lookup never hides
// a candidate. Cells are 10.0 on each axis, centred at 0.
inline constexpr std::int32_t kFixtureFloorType = 1;
inline constexpr std::int32_t kFixtureWallType = 2;
inline constexpr std::int32_t kFixtureRampType = 3;
inline constexpr std::uint32_t kFixtureFloorBits = 0x2000;
inline constexpr std::uint32_t kFixtureWallBits = 0x4000;
inline constexpr std::uint32_t kFixtureRampBits = 0x8000;

BattleCollisionGrid make_collision_fixture();

// Every cell listing every triangle, with the runs' bounds: for a hand-made grid.
void bucket_everything(BattleCollisionGrid& grid);
