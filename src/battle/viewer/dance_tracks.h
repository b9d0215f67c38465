#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packs/motion_set.h"

struct DanceMotion;
struct FighterTable;
struct SceneFighter;

// The dance's leg, arm A and arm B clips, each from the fighter's idle clip (28) of that
// part with the dance's channels laid over it. False, with the channel's name in error,
// when a channel's track number is not below the fighter's skeleton node count: the clips
// grow to the track number, so an unbounded one would ask for any amount of memory.
bool dance_tracks_build(DanceMotion& dance, const SceneFighter& fighter, std::string& error);

// One part's clip: a copy of base (or empty) with every rotation and translation curve held
// at its time-0 value, then for each channel of the part a linear curve of the channel's
// per-tick values added to that node's value at time 0. A node's group that had no curves
// starts from its skeleton node's rest values, found from graph_root in table (0 without).
// The caller bounds the channels' track numbers.
void dance_part_tracks(const DanceMotion& dance, std::int32_t part, const std::vector<MotionTrack>* base,
                       const FighterTable* table, std::int32_t graph_root, std::vector<MotionTrack>& out);
