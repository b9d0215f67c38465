#pragma once

#include "battle/scene/frame_lighting.h"
#include "battle/scene/stage_lamp.h"
#include "model/vec3f.h"

// The point light of the skinned block for a fighter at position: the nearest of the frame's
// six closer than 500, else the stage table's default point light.
FrameLighting::PointLight nearest_point_light(const FrameLighting& lighting, const Vec3f& position);
// The lamp of the fighter's zone closer than 500, else the table's default lamp position with
// no direction and no colour.
StageLamp nearest_zone_lamp(const FrameLighting& lighting, const Vec3f& position);
