#pragma once

#include <cstdint>
#include <unordered_set>

#include "brindle/layouts/id_draw.h"

// Draws in lo..hi until an id is not in used; after this many draws that all collide,
// one more is returned untested, so a full range cannot hang the caller.
inline constexpr int kUnusedIdDrawsMax = 4096;

std::int32_t pick_unused_id(const std::unordered_set<std::int32_t>& used, std::int32_t lo, std::int32_t hi,
                            const IdDraw& draw);
