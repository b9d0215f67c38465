/*
 * Provides integer vector lengths, directions and frames for combat. Short vectors are scaled up
 * before the root is taken, since a whole-number root of a small square loses most of its
 * precision.
 */
#include "world/weapons/combat_math.h"

#include "world/fixed/int_ops.h"

#include <bit>
#include <limits>

namespace combat {

std::int32_t length(const fixed::Vec3& v)
{
    const std::uint64_t r = fixed::isqrt(length_sq(v));
    // Three full-range components can give a root of about 1.73 * 2^31, so the result is capped.
    return r > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(r);
}

fixed::Vec3 unit(const Wide3& v)
{
    return fixed::normalise(v.x, v.y, v.z);
}

fixed::Vec3 unit_of_difference(const fixed::Vec3& d)
{
    return difference_times(d, fixed::kOne);
}

fixed::Vec3 difference_times(const fixed::Vec3& d, std::int64_t m)
{
    std::uint64_t q = length_sq(d);
    if (q == 0) {
        return {};
    }
    std::int64_t c[3] = {d.x, d.y, d.z};
    const int lz = std::countl_zero(q);
    if (lz >= 3) {
        // An even shift k keeps the root in step with the components, which grow by 2^(k/2). For
        // (1, 1, 0) and m = 1000 this gives 707, where an unscaled root of 1 would give 1000.
        // Components stay within 2^31, so c * m fits 64 bits while m is below 2^32 in size.
        const int k = (lz - 2) & ~1;
        q <<= k;
        for (std::int64_t& v : c) {
            v *= std::int64_t{1} << (k / 2);
        }
    }
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(q));
    return {fixed::div_round(c[0] * m, len), fixed::div_round(c[1] * m, len),
            fixed::div_round(c[2] * m, len)};
}

fixed::Vec3 scale_to_length(const fixed::Vec3& v, std::int64_t m)
{
    std::uint64_t q = length_sq(v);
    int s = 0;
    if (q != 0 && 64 - std::countl_zero(q) < 62) {
        s = (std::countl_zero(q) - 2) / 2;
    }
    q <<= 2 * s;
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(q));
    const auto comp = [&](std::int32_t c) {
        // The 128-bit product leaves room for any 64-bit m, unlike difference_times.
        const __int128 n = static_cast<__int128>(static_cast<std::int64_t>(c) * (std::int64_t{1} << s)) * m;
        if (len == 0) {
            return std::int32_t{0};
        }
        __int128 qt = n / len;
        const __int128 r = n % len;
        const __int128 ar = r < 0 ? -r : r;
        // Rounds halves away from zero: -7 / 2 becomes -4.
        if (2 * ar >= len) {
            qt += n < 0 ? -1 : 1;
        }
        if (qt > std::numeric_limits<std::int32_t>::max()) {
            return std::numeric_limits<std::int32_t>::max();
        }
        if (qt < std::numeric_limits<std::int32_t>::min()) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(qt);
    };
    return {comp(v.x), comp(v.y), comp(v.z)};
}

void frame_along(const fixed::Vec3& d, fixed::Vec3& right, fixed::Vec3& up, fixed::Vec3& forward)
{
    // Level and at right angles to d. Since d is read again below, it must not be the same object
    // as right or up.
    right = fixed::normalise(d.z, 0, -static_cast<std::int64_t>(d.x));
    up = unit(cross(d, right));
    forward = fixed::normalise(d.x, d.y, d.z);
}

} // namespace combat
