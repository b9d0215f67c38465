/*
 * Builds a look-at frame and unit vectors with integers alone. fixed_look_at takes the raw
 * eye-to-target difference, crosses it with up and then with the resulting right axis, and sends
 * each vector through unit_or_zero to fixed_normalize, which takes its first root guess from a
 * table worked out at compile time. Cross products pass through downscale first so that their
 * squares fit in 64 bits.
 */
#include "world/camera/fixed_look_at.h"

#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

#include <array>
#include <bit>

namespace {

constexpr int kSeedEntries = 1024;

// Entry i = floor(2048 sqrt(i + 1)) + 1, worked in integers.
constexpr std::uint32_t seed_entry(std::uint32_t i)
{
    // The shift by 22 brings 2048 squared under the root: i = 1 gives n = 8388608, r = 2896 and
    // entry 2897.
    const std::uint64_t n = std::uint64_t{i + 1} << 22;
    std::uint64_t r = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 20; bit != 0; bit >>= 1) {
        if ((r + bit) * (r + bit) <= n)
            r += bit;
    }
    return static_cast<std::uint32_t>(r + 1);
}

constexpr std::array<std::uint32_t, kSeedEntries> make_seed_table()
{
    std::array<std::uint32_t, kSeedEntries> t{};
    for (std::uint32_t i = 0; i < kSeedEntries; ++i)
        t[i] = seed_entry(i);
    return t;
}

constexpr std::array<std::uint32_t, kSeedEntries> kSeeds = make_seed_table();
static_assert(kSeeds[0] == 2049 && kSeeds[1] == 2897 && kSeeds[4] == 4580 && kSeeds[1023] == 65537);

using fixed::magnitude;

// A cross product brought within 30 bits per component, rounding half away from zero.
void downscale(std::int64_t c[3])
{
    const std::uint64_t m = magnitude(c[0]) | magnitude(c[1]) | magnitude(c[2]);
    // One shift for all three components keeps the direction; with b = 34 the shift is 4 and -40
    // becomes -3.
    const int b = 64 - std::countl_zero(m);
    if (b <= 30)
        return;
    const int t = b - 30;
    const std::uint64_t half = std::uint64_t{1} << (t - 1);
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t q = (magnitude(c[i]) + half) >> t;
        c[i] = c[i] >= 0 ? static_cast<std::int64_t>(q) : -static_cast<std::int64_t>(q);
    }
}

std::uint64_t square_sum(const std::int64_t v[3])
{
    std::uint64_t g = 0;
    for (int i = 0; i < 3; ++i)
        g += magnitude(v[i]) * magnitude(v[i]);
    return g;
}

void unit_or_zero(const std::int64_t v[3], std::int32_t out[3])
{
    const std::uint64_t g = square_sum(v);
    // fixed_normalize needs g above 0. Eye equal to target, or up parallel to the difference, ends
    // here and leaves a zero axis.
    if (g == 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    fixed_normalize(v, g, out);
}

std::int32_t negated_limited(std::int64_t x)
{
    return fixed::clamp32(-x, -fixed::kInt32Max, fixed::kInt32Max);
}

} // namespace

void fixed_normalize(const std::int64_t v[3], std::uint64_t g, std::int32_t out[3])
{
    std::int64_t c[3] = {v[0], v[1], v[2]};
    int z = std::countl_zero(g);
    // g moves by an even count and the vector by half of it, so g stays the vector's squared
    // length while the root gains precision. For (3, 4, 0), g = 25 moves by 56 and the vector by
    // 28.
    if (64 - z <= 61) {
        const int k = z - 2;
        g <<= (k & ~1);
        for (std::int64_t& x : c)
            x = fixed::wrap_shl64(x, k >> 1);
        z = std::countl_zero(g);
    }
    // This s keeps i within 256 to 1023, inside the table; the example gives s = 52 and i = 400.
    // The seed lies above the true root, so the Newton steps fall until they stop at its floor.
    const int s = (55 - z) & ~1;
    const std::uint64_t i = g >> s;
    std::uint64_t d = ((std::uint64_t{kSeeds[i]} << (s >> 1)) >> 11) + 1;
    std::uint64_t n = (g / d + d) >> 1;
    while (n < d) {
        d = n;
        n = (g / d + d) >> 1;
    }
    // A remainder above d means the root lies past d + 0.5.
    if (d < g - d * d)
        d += 1;
    const std::int64_t root = static_cast<std::int64_t>(d);
    for (int k = 0; k < 3; ++k) {
        const std::int64_t scaled = c[k] * fixed::kOne;
        std::int64_t q = scaled / root;
        const std::int64_t r = magnitude(scaled % root);
        // Halves round away from zero; the sign is read from c because q may have truncated to 0.
        // The example ends at 39322 and 52429.
        if (r >= root - r)
            q += c[k] < 0 ? -1 : 1;
        out[k] = fixed::clamp32(q, fixed::kInt32Min, fixed::kInt32Max);
    }
}

ViewFrame fixed_look_at(const fixed::Vec3& eye, const fixed::Vec3& target, const fixed::Vec3& up)
{
    const auto diff = [](std::int32_t a, std::int32_t b) { return std::int64_t{fixed::wrap_sub(a, b)}; };
    const std::int64_t d[3] = {diff(target.x, eye.x), diff(target.y, eye.y), diff(target.z, eye.z)};
    const std::int64_t u[3] = {up.x, up.y, up.z};

    std::int32_t forward[3];
    // d needs no downscale: three squares of at most 2^62 fit in unsigned 64 bits.
    unit_or_zero(d, forward);

    // Wrapping: the cross product of a long up vector may leave the 64-bit range.
    std::int64_t s[3] = {fixed::wrap_sub64(fixed::wrap_mul64(u[1], d[2]), fixed::wrap_mul64(u[2], d[1])),
                         fixed::wrap_sub64(fixed::wrap_mul64(u[2], d[0]), fixed::wrap_mul64(u[0], d[2])),
                         fixed::wrap_sub64(fixed::wrap_mul64(u[0], d[1]), fixed::wrap_mul64(u[1], d[0]))};
    downscale(s);
    std::int32_t right[3];
    unit_or_zero(s, right);

    std::int64_t w[3] = {
        fixed::wrap_sub64(fixed::wrap_mul64(d[1], right[2]), fixed::wrap_mul64(d[2], right[1])),
        fixed::wrap_sub64(fixed::wrap_mul64(d[2], right[0]), fixed::wrap_mul64(d[0], right[2])),
        fixed::wrap_sub64(fixed::wrap_mul64(d[0], right[1]), fixed::wrap_mul64(d[1], right[0]))};
    downscale(w);
    std::int32_t upward[3];
    unit_or_zero(w, upward);

    ViewFrame v;
    const std::int32_t* axes[3] = {right, upward, forward};
    const std::int64_t e[3] = {eye.x, eye.y, eye.z};
    for (int a = 0; a < 3; ++a) {
        std::int64_t dot = 0;
        for (int i = 0; i < 3; ++i) {
            v.m[a + 3 * i] = axes[a][i];
            dot = fixed::wrap_add64(dot, fixed::wrap_mul64(axes[a][i], e[i]));
        }
        // Negating the eye's projection on each axis makes the frame carry the eye to the origin.
        v.t[a] = negated_limited(fixed::round16(dot));
    }
    return v;
}
