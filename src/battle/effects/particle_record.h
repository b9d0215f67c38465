#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/color_key.h"
#include "battle/effects/curve_key.h"

// One particle kind of the effects table; every field bears its file key as name. A new
// record is all zero.
struct ParticleRecord {
    float forces[6] = {}; // bases and curve fallbacks of forces B and A and of the drag
    std::int32_t draw_flag = 0;
    bool gravity_off = false;
    float gravity[4] = {}; // rotations about x, y and z of the down vector, then the strength
    bool force_a_off = false;
    float force_a = 0.0f;
    float force_a_rot[3] = {};
    bool force_b_off = false;
    float force_b = 0.0f;
    bool force_b_radial = false;
    float force_b_range = 0.0f;
    float force_b_rot[3] = {}; // degrees
    float offset[3] = {};
    std::int32_t color_time = 0;
    std::int32_t alpha_time = 0;
    float life = 0.0f;
    float life_jitter = 0.0f;
    float mass = 0.0f;
    std::int32_t mass_time = 0;
    float scale = 0.0f;
    std::int32_t scale_time = 0;
    float scale_jitter = 0.0f;
    float speed_min = 0.0f;
    std::int32_t speed_min_time = 0;
    float speed_max = 0.0f;
    std::int32_t speed_max_time = 0;
    float color[4] = {}; // red, green, blue, alpha, 0..1
    float hsv_spread[3] = {};
    float alpha_bias = 0.0f;
    std::int32_t shape = 0;
    std::int32_t shape_kind = 0;
    std::int32_t shape_axis = 0;
    // Start position, parameters, shape scale (three each), then the rate and its spread.
    float emitter_setup[11] = {};
    float spread_deg = 0.0f;
    float spread_jitter = 0.0f;
    float speed = 0.0f;
    float speed_jitter = 0.0f;
    float burst_radius = 0.0f;
    std::int32_t texture = 0;
    std::int32_t frame_count = 0;
    std::vector<ColorKey> color_r;
    std::vector<ColorKey> color_g;
    std::vector<ColorKey> color_b;
    std::vector<ColorKey> alpha;
    std::vector<CurveKey> scale_curve;
    std::vector<CurveKey> force_b_curve;
    std::vector<CurveKey> force_a_curve;
    std::vector<CurveKey> rate_curve;
    std::vector<CurveKey> mass_curve;
    std::vector<CurveKey> speed_curve;
    std::vector<CurveKey> speed_min_curve;
    std::vector<CurveKey> speed_max_curve;

    friend bool operator==(const ParticleRecord&, const ParticleRecord&) = default;
};
