/*
 * Measures each light's distance to the centre once, then makes three passes that each take the
 * nearest free light in reach.
 */
#include "battle/scene/point_light_choice.h"

#include "battle/scene/frame_lighting.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kPointLightReach = 10000.0f;

} // namespace

std::array<int, 3> point_lights_choose(const FrameLighting& lighting, const Vec3f& centre)
{
    float distance[FrameLighting::kPointLights];
    for (int i = 0; i < FrameLighting::kPointLights; ++i) {
        const float* p = lighting.point_lights[i].position;
        distance[i] = vec3_length(vec3_sub({p[0], p[1], p[2]}, centre));
    }
    bool taken[FrameLighting::kPointLights] = {};
    // A pass that finds nothing keeps this 0, so light 0 can repeat: with only lights 4 and 0 in
    // reach and 4 nearer, the result is 4, 0, 0.
    std::array<int, 3> chosen = {0, 0, 0};
    for (int& pick : chosen) {
        int best = -1;
        for (int i = 0; i < FrameLighting::kPointLights; ++i) {
            if (!taken[i] && distance[i] < kPointLightReach && (best < 0 || distance[i] < distance[best]))
                best = i;
        }
        if (best >= 0) {
            taken[best] = true;
            pick = best;
        }
    }
    return chosen;
}
