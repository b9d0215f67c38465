#include "battle/scene/nearest_lights.h"

FrameLighting::PointLight nearest_point_light(const FrameLighting& lighting, const Vec3f& position)
{
    (void)position;
    return lighting.point_lights[0];
}

StageLamp nearest_zone_lamp(const FrameLighting& lighting, const Vec3f& position)
{
    (void)lighting;
    (void)position;
    return {};
}
