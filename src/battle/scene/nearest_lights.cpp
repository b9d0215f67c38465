/*
 * Picks one point light and one zone lamp for a position, each by a linear search that accepts
 * only something strictly nearer than the best so far. When nothing is in reach, both fall back on
 * the stage lighting table.
 */
#include "battle/scene/nearest_lights.h"

#include <algorithm>

#include "battle/scene/lighting_record.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/stage_lighting_apply.h"
#include "battle/scene/stage_zone.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kNearLightReach = 500.0f;

float nearest_distance(const float at[3], const Vec3f& position)
{
    return vec3_length(vec3_sub({at[0], at[1], at[2]}, position));
}

} // namespace

FrameLighting::PointLight nearest_point_light(const FrameLighting& lighting, const Vec3f& position)
{
    int best = -1;
    // Starting at the reach lets one comparison do both jobs: with distances 620, 480 and 480 the
    // first light fails, the second wins and the third, not strictly nearer, changes nothing.
    float best_distance = kNearLightReach;
    for (int i = 0; i < FrameLighting::kPointLights; ++i) {
        const float d = nearest_distance(lighting.point_lights[i].position, position);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    if (best >= 0)
        return lighting.point_lights[best];
    return stage_default_point_light(frame_lighting_table(lighting));
}

StageLamp nearest_zone_lamp(const FrameLighting& lighting, const Vec3f& position)
{
    const StageLighting& table = frame_lighting_table(lighting);
    StageLamp lamp;
    for (int i = 0; i < 3; ++i)
        lamp.position[i] = table.lamp_default_position[i];
    const LightingRecord* record = lighting.record;
    if (record == nullptr || record->lamp_count == 0)
        return lamp;
    // Only rows 2 and 3 look up a zone; other rows use the range of zone 0. The clamp keeps the
    // index inside lamp_ranges.
    std::int32_t zone = 0;
    if (lighting.row == 2 || lighting.row == 3)
        zone = std::clamp(stage_zone_of_position(lighting.row, position), 0, LightingRecord::kZones - 1);
    const LightingRecord::LampRange& range = record->lamp_ranges[zone];
    // The range as the table gives it, kept inside the lamps there are.
    const std::int32_t count = std::int32_t(record->lamps.size());
    const std::int32_t first = std::clamp(range.first, 0, count);
    // Clamped from first rather than 0, so a reversed range becomes empty: with 5 lamps, first 4
    // and end 2 give 4 to 4.
    const std::int32_t end = std::clamp(range.end, first, count);
    float best_distance = kNearLightReach;
    for (std::int32_t i = first; i < end; ++i) {
        const StageLamp& candidate = record->lamps[std::size_t(i)];
        const float d = nearest_distance(candidate.position, position);
        if (d < best_distance) {
            best_distance = d;
            lamp = candidate;
        }
    }
    return lamp;
}
