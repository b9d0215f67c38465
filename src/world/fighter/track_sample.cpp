#include "world/fighter/track_sample.h"

#include <cstdint>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"

namespace {

constexpr std::int32_t kStep = 0x2000;
constexpr std::int32_t kLinear = 0x4000;
constexpr std::int32_t kSmooth = 0x6000;
constexpr std::int32_t kOneTangent = 0x8000;
constexpr std::int32_t kOneTangentB = 0xA000;
constexpr std::int32_t kTwoTangents = 0xC000;

int stride_of(std::int32_t kind)
{
    if (kind == kLinear || kind == kSmooth || kind == kStep) {
        return 1;
    }
    return kind == kTwoTangents ? 3 : 2;
}

// The segment a time falls in: from key g - 1 (or 0) to key g.
struct Segment {
    std::size_t g = 0;
    std::int64_t e = 0;
    std::int64_t f = 0;
};

template <typename Time>
Segment find_segment(const std::vector<std::uint16_t>& keys, Time t, Time scale)
{
    Segment seg;
    const std::size_t m = keys.size();
    if (m == 0) {
        return seg;
    }
    seg.g = m - 1;
    for (std::size_t i = 0; i + 1 < m; ++i) {
        if (static_cast<Time>(keys[i]) * scale >= t) {
            seg.g = i;
            break;
        }
    }
    seg.e = seg.g == 0 ? 0 : std::int64_t{keys[seg.g - 1]} * 65536;
    seg.f = std::int64_t{keys[seg.g]} * 65536;
    return seg;
}

template <typename T>
T value_at(const std::vector<T>& values, std::size_t i)
{
    return i < values.size() ? values[i] : T{};
}

// round16 of a x b, saturated. The product is formed in 128 bits: extreme key values
// and times take it past 64 bits, and a wrapped product flips the term's sign.
std::int64_t r16_product(std::int64_t a, std::int64_t b)
{
    const __int128 p = static_cast<__int128>(a) * b;
    const __int128 magnitude = ((p < 0 ? -p : p) + 0x8000) >> 16;
    const __int128 v = p < 0 ? -magnitude : magnitude;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int64_t>(v);
}

// l + u x (r - l) / span rounded half away from zero, saturated; the product in 128 bits.
std::int32_t linear_value(std::int64_t l, std::int64_t u, std::int64_t r, std::int64_t span)
{
    const __int128 n = static_cast<__int128>(u) * (r - l);
    __int128 q = n / span;
    const __int128 rest = n % span;
    if (2 * (rest < 0 ? -rest : rest) >= (span < 0 ? -span : span)) {
        q += ((n < 0) == (span < 0)) ? 1 : -1;
    }
    const __int128 v = l + q;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

} // namespace

std::int32_t track_sample(const MotionCurve& c, std::int32_t t)
{
    if (c.present == 0) {
        return 0;
    }
    if (c.kind == 0) {
        return c.values.empty() ? 0 : c.values[0];
    }
    const Segment seg = find_segment<std::int64_t>(c.keys, t, 65536);
    if (c.kind == kStep) {
        return value_at(c.values, seg.g);
    }
    const std::size_t stride = static_cast<std::size_t>(stride_of(c.kind));
    const std::size_t idx = seg.g * stride;
    const std::int64_t l = value_at(c.values, idx);
    if (t == seg.e || seg.e == seg.f) {
        return static_cast<std::int32_t>(l);
    }
    const bool has_r = idx + stride < c.values.size();
    const std::int64_t r = has_r ? c.values[idx + stride] : 0;
    const std::int64_t o = has_r ? l - r : l;
    const std::int64_t u = t - seg.e;
    const std::int64_t span = seg.f - seg.e;
    if (c.kind == kLinear) {
        return linear_value(l, u, r, span);
    }
    const std::int64_t s = fixed::div_round(u * 65536, span);
    const std::int64_t p = l + r16_product(r16_product(r16_product(2 * s - 3 * 65536, o), s), s);
    if (c.kind == kSmooth) {
        return fixed::saturate32(p);
    }
    const std::int64_t w = r16_product(u, s - 65536);
    std::int64_t extra = 0;
    if (c.kind == kOneTangent) {
        if (idx + 1 < c.values.size()) {
            extra = r16_product(r16_product(s, c.values[idx + 1]), w);
        }
    } else if (c.kind == kOneTangentB) {
        if (idx + 1 < c.values.size()) {
            extra = r16_product(r16_product(s - 65536, c.values[idx + 1]), w);
        }
    } else {
        const std::int64_t t1 = value_at(c.values, idx + 1);
        const std::int64_t t2 = value_at(c.values, idx + (c.kind == kTwoTangents ? 2 : 3));
        extra = r16_product(w, r16_product(s, t2) + r16_product(s - 65536, t1));
    }
    return fixed::saturate32(p + extra);
}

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
    if (kind == kStep) {
        return value_at(c.values, g);
    }
    const std::size_t stride = static_cast<std::size_t>(stride_of(kind));
    const std::size_t idx = g * stride;
    const float l = value_at(c.values, idx);
    if (t == e || e == f) {
        return l;
    }
    const bool has_r = idx + stride < c.values.size();
    const float r = has_r ? c.values[idx + stride] : 0.0f;
    const float o = has_r ? l - r : l;
    const float u = t - e;
    const float s = u / (f - e);
    if (kind == kLinear) {
        return l + u * (r - l) / (f - e);
    }
    const float p = l + (2.0f * s - 3.0f) * o * s * s;
    if (kind == kSmooth) {
        return p;
    }
    const float w = (s - 1.0f) * u;
    if (kind == kOneTangent) {
        return idx + 1 < c.values.size() ? p + s * c.values[idx + 1] * w : p;
    }
    if (kind == kOneTangentB) {
        return idx + 1 < c.values.size() ? p + (s - 1.0f) * c.values[idx + 1] * w : p;
    }
    const float t1 = value_at(c.values, idx + 1);
    const float t2 = value_at(c.values, idx + (kind == kTwoTangents ? 2 : 3));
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

const FighterModel* fighter_asset_find(const BattleData& data, std::int32_t loadout_id)
{
    for (const FighterModel& model : data.fighter_models) {
        if (model.id == loadout_id) {
            return &model;
        }
    }
    return nullptr;
}
