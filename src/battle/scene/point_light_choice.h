#pragma once

#include <array>

#include "model/vec3f.h"

struct FrameLighting;

// The three point lights of the point block for a box centre: each pick the nearest light
// closer than 10000 not yet taken (lowest index on ties), light 0 when none is left.
std::array<int, 3> point_lights_choose(const FrameLighting& lighting, const Vec3f& centre);
