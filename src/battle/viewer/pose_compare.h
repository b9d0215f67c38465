#pragma once

#include <cstdint>

struct BattleData;
struct Scenery;

// Compares the simulation's fixed-point poses of a build's rig with the scene's float
// poses and prints the largest differences.
void pose_compare_run(const Scenery& scenery, const BattleData& data, std::int32_t build);
