#pragma once

// The motion-set side of curve sampling: float curves as the packs hold them, and the
// lookups from a slot to its clip and track. The simulation samples the 16.16 copies.

#include <cstdint>
#include <vector>

#include "packs/motion_set.h"
#include "world/data/motion_curve.h"

// The rules of track_sample in single precision on a motion set's float curve.
float sample_track(const MotionChannel& curve, float time);
// The fixed-point copy of a float curve.
MotionCurve motion_curve_from_float(const MotionChannel& curve);

using MotionClip = std::vector<MotionTrack>;
// The clip a motion-set slot plays, or none.
const MotionClip* motion_set_clip(const MotionSet& set, std::int32_t slot);
// A track of a clip (which may be none), or none.
const MotionTrack* clip_track(const MotionClip* clip, std::int32_t track);
