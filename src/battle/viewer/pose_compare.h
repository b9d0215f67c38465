#pragma once

// A developer check of the viewer: how far the scene's float poses drift from the
// simulation's fixed-point ones for fighter record 0, printed on standard output.

#include <cstdint>

#include "battle/viewer/pose_compare_result.h"
#include "model/mat4.h"
#include "world/fixed/fixed_frame.h"

struct BattleData;
struct SceneFighter;

// Both two-bone solvers against doubles; then, with a rig for the build in the fight's
// pose data and a fighter table on the record, the rig's counts and both poses node by
// node over the rig's clips, at three places and with two aims.
void pose_compare_run(const SceneFighter& fighter, const BattleData& data, std::int32_t build);
// One node and one mount compared into result: the largest rotation-entry difference and,
// when larger than the result's, the translation distance with its label.
void pose_compare_node(const FixedFrame& fixed, const Mat4& m, PoseCompareResult& result, const char* clip,
                       int part, int slot, float time);
void pose_compare_mount(const FixedFrame& fixed, const Mat4& m, PoseCompareResult& result, const char* clip,
                        int mount, float time);
