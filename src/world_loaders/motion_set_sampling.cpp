#include "world_loaders/motion_set_sampling.h"

#include "world/fixed/fixed_point.h"

float sample_track(const MotionChannel& c, float t)
{
    if (c.present == 0) {
        return 0.0f;
    }
    const std::int32_t kind = static_cast<std::int32_t>(c.kind);
    if (kind == 0) {
        return c.values.empty() ? 0.0f : c.values[0];
    }
    std::size_t g = 0;
    float e = 0.0f;
    float f = 0.0f;
    const std::size_t m = c.times.size();
    if (m != 0) {
        g = m - 1;
        for (std::size_t i = 0; i + 1 < m; ++i) {
            if (static_cast<float>(c.times[i]) >= t) {
                g = i;
                break;
            }
        }
        e = g == 0 ? 0.0f : static_cast<float>(c.times[g - 1]);
        f = static_cast<float>(c.times[g]);
    }
    if (kind == kMotionCurveStep) {
        return motion_value_at(c.values, g);
    }
    const std::size_t stride = static_cast<std::size_t>(motion_curve_stride(kind));
    const std::size_t idx = g * stride;
    const float l = motion_value_at(c.values, idx);
    if (t == e || e == f) {
        return l;
    }
    const bool has_r = idx + stride < c.values.size();
    const float r = has_r ? c.values[idx + stride] : 0.0f;
    const float o = has_r ? l - r : l;
    const float u = t - e;
    const float s = u / (f - e);
    if (kind == kMotionCurveLinear) {
        return l + u * (r - l) / (f - e);
    }
    const float p = l + (2.0f * s - 3.0f) * o * s * s;
    if (kind == kMotionCurveSmooth) {
        return p;
    }
    const float w = (s - 1.0f) * u;
    if (kind == kMotionCurveOneTangent) {
        return idx + 1 < c.values.size() ? p + s * c.values[idx + 1] * w : p;
    }
    if (kind == kMotionCurveOneTangentB) {
        return idx + 1 < c.values.size() ? p + (s - 1.0f) * c.values[idx + 1] * w : p;
    }
    const float t1 = motion_value_at(c.values, idx + 1);
    const float t2 = motion_value_at(c.values, idx + (kind == kMotionCurveTwoTangents ? 2 : 3));
    return p + w * (s * t2 + (s - 1.0f) * t1);
}

MotionCurve motion_curve_from_float(const MotionChannel& c)
{
    MotionCurve out;
    out.kind = static_cast<std::int32_t>(c.kind);
    out.keys = c.times;
    out.present = c.present;
    out.values.reserve(c.values.size());
    for (float v : c.values) {
        out.values.push_back(fixed::table_number_to_fixed(v));
    }
    return out;
}

const MotionClip* motion_set_clip(const MotionSet& set, std::int32_t slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= set.slot_clips.size()) {
        return nullptr;
    }
    const std::int32_t clip = set.slot_clips[static_cast<std::size_t>(slot)];
    if (clip < 0 || static_cast<std::size_t>(clip) >= set.clips.size()) {
        return nullptr;
    }
    return &set.clips[static_cast<std::size_t>(clip)];
}

const MotionTrack* clip_track(const MotionClip* clip, std::int32_t track)
{
    if (clip == nullptr || track < 0 || static_cast<std::size_t>(track) >= clip->size()) {
        return nullptr;
    }
    return &(*clip)[static_cast<std::size_t>(track)];
}
