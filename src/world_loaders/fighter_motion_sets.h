#pragma once

#include <cstdint>
#include <string>

#include "packs/asset_manifest.h"
#include "packs/motion_set.h"
#include "world/data/motion_curve.h"

struct BattleData;
class PackLibrary;

// Fills the root-motion slots of one leg class (0..20) from its motion set, once per
// stage build. False with "leg class N motions: ..." in error.
bool load_fighter_motion_sets(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                              int leg_class, std::int32_t motion_set_id, std::string& error);

// A motion set's float curve in 16.16.
MotionCurve curve_to_fixed(const MotionChannel& curve);
