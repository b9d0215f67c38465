#include "battle/run/step_input_pack.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/run/fight_mouse_keys_event.h"
#include "battle/scene/fight_view.h"
#include "world/flow/step_input.h"

namespace {

constexpr float kPixelAngle = 1048576.0f; // 2^20: 1/4096 of a turn per pixel

std::int8_t key_difference(const FightView& view, int plus, int minus)
{
    return std::int8_t(int(view.keys[plus] != 0) - int(view.keys[minus] != 0));
}

// Moving right or down turns the camera the negative way. A sum beyond the 32-bit
// range (more than 2048 pixels in one step) saturates, and a NaN sum gives 0, where
// lroundf's result would be unspecified.
std::int32_t packed_mouse(float sum)
{
    const float angle = -sum * kPixelAngle;
    if (std::isnan(angle))
        return 0;
    if (angle >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (angle <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(std::lroundf(angle));
}

} // namespace

void step_input_pack(StepInput& out, FightView& view)
{
    out = step_input_cleared();
    out.cam_side = key_difference(view, kFightKeyRight, kFightKeyLeft);
    out.cam_rise = key_difference(view, kFightKeyUp, kFightKeyDown);
    out.cam_forward = key_difference(view, kFightKeyForward, kFightKeyBack);
    out.cam_fast = view.keys[kFightKeyFast] != 0 ? 1 : 0;
    out.cam_yaw = packed_mouse(view.mouse_dx);
    out.cam_pitch = packed_mouse(view.mouse_dy);
    view.mouse_dx = 0.0f;
    view.mouse_dy = 0.0f;
}
