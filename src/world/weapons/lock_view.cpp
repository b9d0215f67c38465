/*
 * Builds a fighter's view frame from its camera: the stored unsigned words are read as signed
 * coordinates, and the up axis comes from yaw and pitch. At pitch 0 that axis is (0, 1, 0)
 * whatever the yaw.
 */
#include "world/weapons/lock_view.h"

#include "world/camera/look_at_frame.h"

fixed::Vec3 fighter_camera_up(const FighterSlot& f)
{
    const std::int64_t sy = fixed::sin(f.camera.yaw);
    const std::int64_t cy = fixed::cos(f.camera.yaw);
    const std::int64_t sp = fixed::sin(f.camera.pitch);
    const std::int64_t cp = fixed::cos(f.camera.pitch);
    return {fixed::round16_sat(sy * sp), static_cast<std::int32_t>(cp), fixed::round16_sat(cy * sp)};
}

ViewFrame fighter_view_frame(const FighterSlot& f)
{
    const auto point = [](const std::uint32_t(&v)[3]) {
        return fixed::Vec3{static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
                           static_cast<std::int32_t>(v[2])};
    };
    return look_at_frame(point(f.camera.eye), point(f.camera.target), fighter_camera_up(f));
}
