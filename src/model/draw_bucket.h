#pragma once

#include <array>
#include <vector>

#include "model/draw_item.h"

// One draw bucket: pointers into the frame's item list, in draw order once sorted.
using DrawBucket = std::vector<const DrawItem*>;

inline constexpr int kDrawBuckets = 17;
using DrawBuckets = std::array<DrawBucket, kDrawBuckets>;
