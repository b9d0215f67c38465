#pragma once

#include <cstdint>

#include "world/camera/view_frame.h"
#include "world/fixed/fixed_point.h"

// The look-at view of the lock-on and sight passes: from eye to target to target with an up vector; zero
// vectors stay zero.
ViewFrame look_at_frame(const fixed::Vec3& eye, const fixed::Vec3& target, const fixed::Vec3& up);
// A world point in view space: each row product rounded, plus the translation, saturated.
fixed::Vec3 view_transform_point(const ViewFrame& view, const fixed::Vec3& p);

struct ViewProjection {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t depth = -fixed::kOne;
    bool valid = false;
};
// Screen x and y (the view's -1.0..1.0 range) and depth of a point; invalid close to or behind the eye.
ViewProjection view_project_point(const ViewFrame& view, const fixed::Vec3& p);

// The projection's screen scales, in 16.16.
inline constexpr std::int64_t kScreenX = 104509; // 1.5947
inline constexpr std::int64_t kScreenY = 134369; // 2.0503
