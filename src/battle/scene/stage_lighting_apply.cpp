/*
 * Turns one row of the stage lighting table into the light, fog, tint, gamma and effect values of
 * a single frame. The animated parts depend only on the frame counter, so the same counter gives
 * the same result. The frame lighting keeps pointers to the table and its row, so the table must
 * outlive it.
 */
#include "battle/scene/stage_lighting_apply.h"

#include <cmath>

namespace {

// The renderer's fog modes by the table's fog kind (none, linear, exponential, squared).
float fog_mode_of(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return 0.0f;
    case 2:
        return 1.0f;
    case 3:
        return 2.0f;
    default:
        return 3.0f;
    }
}

// Keeps the result in 0 to n - 1 for negative counters too: -1 with n = 30 gives 29.
std::int32_t mod_of(std::int32_t counter, std::int32_t n)
{
    const std::int32_t m = counter % n;
    return m < 0 ? m + n : m;
}

float channel_of(std::uint32_t colour, int shift)
{
    return static_cast<float>((colour >> shift) & 0xFFu);
}

void normalised(const float in[3], float out[3])
{
    const float length = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    // A zero vector is copied unchanged, which avoids dividing by zero.
    for (int i = 0; i < 3; ++i)
        out[i] = length > 0.0f ? in[i] / length : in[i];
}

} // namespace

const StageLighting& frame_lighting_table(const FrameLighting& lighting)
{
    // Static, so the returned reference stays valid after the call.
    static const StageLighting fallback;
    return lighting.table != nullptr ? *lighting.table : fallback;
}

FrameLighting::PointLight stage_default_point_light(const StageLighting& table)
{
    FrameLighting::PointLight light;
    for (int i = 0; i < 3; ++i)
        light.position[i] = table.point_light_position[i];
    light.colour = table.point_light_colour;
    light.range = table.point_light_range;
    return light;
}

void stage_lighting_apply(const StageLighting& table, std::int32_t selector, std::int32_t counter,
                          FrameLighting& lighting, FrameSettings& settings)
{
    const std::int32_t row = selector & 7;
    const LightingRecord& r = table.lighting[static_cast<std::size_t>(row)];

    for (FrameLighting::PointLight& light : lighting.point_lights)
        light = stage_default_point_light(table);
    normalised(r.light_direction, lighting.direction);
    for (int i = 0; i < 3; ++i) {
        // The shifts 16, 8 and 0 take red, green and blue in turn.
        const float c = channel_of(r.light_colour, 16 - 8 * i) / 255.0f;
        lighting.diffuse[i] = r.diffuse * c;
        lighting.ambient[i] = r.ambient * c;
    }
    lighting.record = &r;
    lighting.table = &table;
    lighting.row = row;

    float fog[3] = {channel_of(r.fog_colour, 16), channel_of(r.fog_colour, 8), channel_of(r.fog_colour, 0)};
    float fog_end = r.fog_end;
    if ((selector & 1) != 0) {
        // Night stages: the fog fades to black and back every 30 frames.
        const float f = std::fabs(static_cast<float>(30 - mod_of(counter, 30)) / 15.0f - 1.0f);
        // At counter 0 the factor is 1 and the colour is whole; at 15 it is 0 and the fog is
        // black.
        for (float& c : fog)
            c = std::trunc(c * f);
        // The far edge moves towards 70 with the same factor: an end of 170 becomes 130 at counter
        // 6, where the factor is 0.6.
        fog_end = (fog_end - 70.0f) * f + 70.0f;
    }
    for (int i = 0; i < 3; ++i)
        settings.fog_colour[i] = fog[i] / 255.0f;
    settings.fog_colour[3] = 1.0f;
    settings.fog_start = r.fog_start;
    settings.fog_end = fog_end;
    settings.fog_density = r.fog_density;
    settings.fog_mode = fog_mode_of(r.fog_kind);

    // The table's values are packed on their bits, so a value outside 0..255 spills as
    // it does in the packed colour, without a signed shift overflowing.
    const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // The first entry lands in the top byte: 1, 2, 3, 4 pack to 0x01020304.
    settings.tint = (bits(r.tint[0]) << 24) | ((bits(r.tint[1]) << 16) & 0xFF0000u) |
                    ((bits(r.tint[2]) << 8) & 0xFF00u) | bits(r.tint[3]);
    // Inputs between the two limits map to themselves. With low 10 and high 200, 9 gives 0, 10
    // gives 10 and 201 gives 255. The last entry is set apart, so it is 255 whatever the limits
    // are.
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 255; ++i) {
            const std::uint8_t v =
                i < r.gamma_low[c] ? 0 : (i > r.gamma_high[c] ? 255 : static_cast<std::uint8_t>(i));
            settings.gamma_ramps[c][i] = v;
        }
        settings.gamma_ramps[c][255] = 255;
    }
    settings.shadow_colour = r.shadow_colour;
    settings.shadow_on = 1;
    settings.heat_wave = r.heat_wave ? 1 : 0;

    // A triangle wave 0..1 over 10 frames.
    const float u = std::fabs(static_cast<float>(std::abs(mod_of(counter, 10) - 5) - 5)) / 5.0f;
    // With a level of 80 this moves between 0.99 at u = 0 and 0.985 at u = 1.
    settings.depth_of_field = (r.dof_level - 10.0f * u) * 0.0005f + 0.95f;
    settings.heat_wave_scale = 1.0f + u;
    settings.heat_wave_amount = 3.0f * u;
}
