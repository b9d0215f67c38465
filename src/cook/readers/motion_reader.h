#pragma once

#include <cstdint>
#include <string>

#include "packs/motion_set.h"
#include "sexp/sexp_ref.h"

// Clip ids above this are skipped, as are negative ones.
inline constexpr std::uint32_t kMotionClipIdLimit = 4096;

// Reads one extracted motion file into set (asset -1, empty lists on entry). Fails only
// when the file cannot be read or parsed; other pieces take defaults or are skipped.
bool cook_motion_clips(const std::string& path, MotionSet& set, std::string& error);

// Fills curve from a (curve KIND (times ...) (values ...)) list; any other node leaves it untouched.
void read_motion_curve(bsexp::SexpRef node, MotionChannel& curve);
