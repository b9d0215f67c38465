#pragma once

#include <cstdint>
#include <utility>

#include "brindle/api/input_snapshot.h"

struct BrindleContext;

// The pointer across the window and across the render target, each -1..1.
std::pair<float, float> pointer_window_position(const InputSnapshot& snapshot);
std::pair<float, float> pointer_render_normalized(const InputSnapshot& snapshot);
// The pointer in render-target pixels clamped into width x height; false, the outputs
// untouched, when the pointer is off the target or the size is 1 or less.
bool pointer_render_position(const BrindleContext& context, std::int32_t& x, std::int32_t& y,
                             std::int32_t width, std::int32_t height);
