#include "battle/run/step_input_pack.h"

#include <cmath>
#include <cstring>

#include "battle/scene/fight_view.h"
#include "world/flow/step_input.h"

namespace {

constexpr float kMouseScale = 1048576.0f; // 2^20

std::int32_t packed_mouse(float delta)
{
    if (!std::isfinite(delta) || std::fabs(delta) > 2000.0f)
        return 0;
    return std::int32_t(std::lround(delta * kMouseScale));
}

} // namespace

void step_input_pack(StepInput& out, const FightView& view)
{
    out = step_input_cleared();
    out.cam_yaw = packed_mouse(view.mouse_dx);
    out.cam_pitch = packed_mouse(view.mouse_dy);
}
