#pragma once

// Queries against a stage's collision grid. All are pure functions of their arguments
// and the grid, and find nothing while the grid is not loaded.

#include <cstdint>

#include "world/collision/battle_collision_grid.h"
#include "world/collision/collision_body.h"
#include "world/collision/collision_cell.h"
#include "world/fixed/fixed_point.h"

inline constexpr std::int32_t kCollisionFace = 1;
inline constexpr std::int32_t kCollisionEdge = 2;
inline constexpr std::int32_t kCollisionCorner = 4;
inline constexpr std::int32_t kCollisionFloor = 8;
inline constexpr std::int32_t kCollisionWall = 16;
inline constexpr std::int32_t kCollisionSwept = 32;
inline constexpr std::int32_t kNoGroundHeight = static_cast<std::int32_t>(0xFC180000u); // -1000.0

// The bits of a triangle's surface type; 0 for a type outside 0..10 modulo 1000.
std::uint32_t collision_surface_bits(const BattleCollisionGrid& grid, std::int32_t type);

CollisionCell collision_cell(const BattleCollisionGrid& grid, const fixed::Vec3& p, std::int32_t offset);
CollisionCell collision_cell_shifted(const BattleCollisionGrid& grid, const fixed::Vec3& p);

// Body against one triangle.
std::int32_t collision_face_contact(const BattleCollisionGrid& grid, CollisionBody& body,
                                    const BattleCollisionTriangle& tri);
bool collision_edge_contact(CollisionBody& body, const BattleCollisionTriangle& tri);
bool collision_vertex_contact(CollisionBody& body, const BattleCollisionTriangle& tri);
// Segment against one triangle, the hit lifted 0.05 off it; its surface bits, 0 for none.
std::uint32_t collision_face_segment_lifted(const BattleCollisionGrid& grid,
                                            const BattleCollisionTriangle& tri, const fixed::Vec3& start,
                                            const fixed::Vec3& end, bool two_sided, fixed::Vec3& point,
                                            std::int32_t& distance);

std::int32_t collision_collide_body(const BattleCollisionGrid& grid, CollisionBody& body);
// A loose box of twelve triangles given by the caller; their types are ignored.
std::int32_t collision_collide_box(const BattleCollisionGrid& grid, const BattleCollisionTriangle (&box)[12],
                                   CollisionBody& body);
const BattleCollisionTriangle* collision_find_face(const BattleCollisionGrid& grid, const fixed::Vec3& p,
                                                   std::int32_t allowance, std::uint32_t mask);
std::uint32_t collision_ground_height(const BattleCollisionGrid& grid, const fixed::Vec3& p,
                                      std::int32_t& height, fixed::Vec3& normal);
std::int32_t collision_segment_faces(const BattleCollisionGrid& grid, const fixed::Vec3& start,
                                     const fixed::Vec3& end, fixed::Vec3& hit);
bool collision_segment_point(const BattleCollisionGrid& grid, const fixed::Vec3& start,
                             const fixed::Vec3& end, fixed::Vec3& hit, bool two_sided);
std::int32_t collision_segment_hit(const BattleCollisionGrid& grid, const fixed::Vec3& start,
                                   const fixed::Vec3& end, fixed::Vec3& hit, fixed::Vec3& normal,
                                   bool two_sided);
std::int32_t collision_probe_midpoint(const BattleCollisionGrid& grid, const fixed::Vec3& start,
                                      const fixed::Vec3& end, fixed::Vec3& normal);
std::int32_t collision_sweep_body(const BattleCollisionGrid& grid, const fixed::Vec3& start,
                                  const fixed::Vec3& end, CollisionBody& body);
