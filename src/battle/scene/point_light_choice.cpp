#include "battle/scene/point_light_choice.h"

#include "battle/scene/frame_lighting.h"

std::array<int, 3> point_lights_choose(const FrameLighting& lighting, const Vec3f& centre)
{
    (void)lighting;
    (void)centre;
    return {0, 0, 0};
}
