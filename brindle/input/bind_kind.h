#pragma once

#include <cstdint>

// Which of a profile's bind lists an edit works on. The edits read any value other than
// Button and Axis1d as Axis2d.
enum class BindKind : std::int32_t { Button = 0, Axis1d = 1, Axis2d = 2 };
