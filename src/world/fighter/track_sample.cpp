#include "world/fighter/track_sample.h"

#include <cstdint>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

// The segment a time falls in: from key g - 1 (or 0) to key g.
struct Segment {
    std::size_t g = 0;
    std::int64_t e = 0;
    std::int64_t f = 0;
};

template <typename Time, typename Key>
Segment find_segment(const std::vector<Key>& keys, Time t, Time scale)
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
    seg.e = seg.g == 0 ? 0 : std::int64_t{keys[seg.g - 1]} * fixed::kOne;
    seg.f = std::int64_t{keys[seg.g]} * fixed::kOne;
    return seg;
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

// l + u x (r - l) / span, the quotient rounded half away from zero and clamped to 32 bits
// before l is added, the sum saturated. Camera curves take the product past 64 bits, so
// it is formed in 128; the division stays in 64 bits whenever the product fits.
std::int32_t linear_value(std::int64_t l, std::int64_t u, std::int64_t r, std::int64_t span)
{
    const __int128 n = static_cast<__int128>(u) * (r - l);
    return fixed::saturate32(l + fixed::div_round_wide(n, span));
}

// Motion curves and scene routes share the rules; only their key and kind types differ.
template <typename Key>
std::int32_t sample_fixed(std::int32_t kind, const std::vector<Key>& keys,
                          const std::vector<std::int32_t>& values, std::uint8_t present, std::int32_t t)
{
    if (present == 0) {
        return 0;
    }
    if (kind == 0) {
        return values.empty() ? 0 : values[0];
    }
    const Segment seg = find_segment<std::int64_t>(keys, t, fixed::kOne);
    if (kind == kMotionCurveStep) {
        return motion_value_at(values, seg.g);
    }
    const std::size_t stride = static_cast<std::size_t>(motion_curve_stride(kind));
    const std::size_t idx = seg.g * stride;
    const std::int64_t l = motion_value_at(values, idx);
    if (t == seg.e || seg.e == seg.f) {
        return static_cast<std::int32_t>(l);
    }
    const bool has_r = idx + stride < values.size();
    const std::int64_t r = has_r ? values[idx + stride] : 0;
    const std::int64_t o = has_r ? l - r : l;
    const std::int64_t u = t - seg.e;
    const std::int64_t span = seg.f - seg.e;
    if (kind == kMotionCurveLinear) {
        return linear_value(l, u, r, span);
    }
    const std::int64_t s = fixed::div_round(u * fixed::kOne, span);
    const std::int64_t p = l + r16_product(r16_product(r16_product(2 * s - 3 * fixed::kOne, o), s), s);
    if (kind == kMotionCurveSmooth) {
        return fixed::saturate32(p);
    }
    const std::int64_t w = r16_product(u, s - fixed::kOne);
    std::int64_t extra = 0;
    if (kind == kMotionCurveOneTangent) {
        if (idx + 1 < values.size()) {
            extra = r16_product(r16_product(s, values[idx + 1]), w);
        }
    } else if (kind == kMotionCurveOneTangentB) {
        if (idx + 1 < values.size()) {
            extra = r16_product(r16_product(s - fixed::kOne, values[idx + 1]), w);
        }
    } else {
        const std::int64_t t1 = motion_value_at(values, idx + 1);
        const std::int64_t t2 = motion_value_at(values, idx + (kind == kMotionCurveTwoTangents ? 2 : 3));
        extra = r16_product(w, r16_product(s, t2) + r16_product(s - fixed::kOne, t1));
    }
    return fixed::saturate32(p + extra);
}

} // namespace

std::int32_t track_sample(const MotionCurve& curve, std::int32_t time)
{
    return sample_fixed(curve.kind, curve.keys, curve.values, curve.present, time);
}

std::int32_t track_sample(const SceneCameraCurve<std::int32_t>& curve, std::int32_t time)
{
    return sample_fixed(static_cast<std::int32_t>(curve.kind), curve.times, curve.values, curve.present,
                        time);
}

const FighterModel* build_pose_find(const BattleData& data, std::int32_t loadout_id)
{
    for (const FighterModel& model : data.fighter_models) {
        if (model.id == loadout_id) {
            return &model;
        }
    }
    return nullptr;
}
