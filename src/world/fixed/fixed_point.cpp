/*
 * Implements the out-of-line fixed-point routines: rounded division, sine, cosine and arctangent
 * from tables, square root, vector normalisation and conversion of table numbers. Trigonometry
 * folds an angle or direction into the range its table covers, interpolates there, and restores
 * quadrant and sign afterwards. Normalisation scales a vector up, takes the integer root of its
 * squared length and divides each component by it. Nothing here keeps state, so results depend on
 * the arguments and the constant tables alone.
 */
#include "world/fixed/fixed_point.h"

#include <bit>
#include <cstring>
#include <limits>

#include "world/fixed/fixed_tables.h"
#include "world/fixed/int_ops.h"

namespace fixed {

namespace {

// Table lookup with linear interpolation on the low 20 bits of a 2.30 fraction.
std::int64_t table_lookup(const std::array<std::int32_t, 1025>& table, std::uint32_t r)
{
    const std::uint32_t i = r >> 20;
    const std::int64_t f = r & 0xFFFFF;
    std::int64_t t = table[i];
    // The last valid input, 2^30, gives index 1024 with no fraction. Skipping interpolation then
    // avoids reading past the 1025 entries.
    if (f != 0) {
        t += ((static_cast<std::int64_t>(table[i + 1]) - table[i]) * f + 0x80000) >> 20;
    }
    return t;
}

// Drops 14 fraction bits with halves going away from zero: 0x2000 gives 1 and -0x2000 gives -1.
std::int32_t to_16_16(std::int64_t t)
{
    return static_cast<std::int32_t>(t >= 0 ? (t + 0x2000) >> 14 : -((0x2000 - t) >> 14));
}

} // namespace

std::int32_t div_round_edge(std::int64_t n, std::int64_t d)
{
    if (d == 0) {
        return n > 0   ? static_cast<std::int32_t>(kInt32Max)
               : n < 0 ? static_cast<std::int32_t>(kInt32Min)
                       : 0;
    }
    // 128-bit so that INT64_MIN / -1 and 2|r| cannot overflow.
    const __int128 wide_n = n;
    const __int128 wide_d = d;
    __int128 q = wide_n / wide_d;
    const __int128 r = wide_n % wide_d;
    const __int128 abs_r = r < 0 ? -r : r;
    const __int128 abs_d = wide_d < 0 ? -wide_d : wide_d;
    if (2 * abs_r >= abs_d) {
        // The direction comes from the operands, since a quotient of 0 has no sign: -1 / 2 must
        // round to -1.
        q += ((n < 0) == (d < 0)) ? 1 : -1;
    }
    if (q > kInt32Max) {
        return static_cast<std::int32_t>(kInt32Max);
    }
    if (q < kInt32Min) {
        return static_cast<std::int32_t>(kInt32Min);
    }
    return static_cast<std::int32_t>(q);
}

std::int32_t sin_2_30(std::uint32_t angle)
{
    // The top two bits are the quadrant and the rest the position in it. Odd quadrants read the
    // table backwards, and the last two are negated: 225 degrees reads the 45 degree value and
    // flips it.
    const std::uint32_t k = angle >> 30;
    std::uint32_t r = angle & 0x3FFFFFFF;
    if (k & 1) {
        r = kQuarterTurn - r;
    }
    const std::int64_t t = table_lookup(kSineTable, r);
    return static_cast<std::int32_t>(k >= 2 ? -t : t);
}

std::int32_t cos_2_30(std::uint32_t angle)
{
    const std::uint32_t k = angle >> 30;
    std::uint32_t r = angle & 0x3FFFFFFF;
    // Cosine is the sine of the complement, so here the even quadrants are mirrored. Angle 0 reads
    // the table's final entry.
    if ((k & 1) == 0) {
        r = kQuarterTurn - r;
    }
    const std::int64_t t = table_lookup(kSineTable, r);
    return static_cast<std::int32_t>(k == 1 || k == 2 ? -t : t);
}

std::int32_t sin(std::uint32_t angle)
{
    return to_16_16(sin_2_30(angle));
}

std::int32_t cos(std::uint32_t angle)
{
    return to_16_16(cos_2_30(angle));
}

std::uint32_t atan2(std::int32_t dx, std::int32_t dz)
{
    if (dx == 0 && dz == 0) {
        return 0;
    }
    const std::uint64_t ax = magnitude(dx);
    const std::uint64_t az = magnitude(dz);
    const std::uint64_t lo = ax < az ? ax : az;
    const std::uint64_t hi = ax < az ? az : ax;
    // Smaller over larger keeps the ratio within 0..2^30, the table's range, and hi cannot be zero
    // after the check above. The steps below undo the folding: (-1, -1) gives 0x20000000, then
    // 0x60000000, then 0xA0000000.
    const std::uint32_t ratio = static_cast<std::uint32_t>((lo << 30) / hi);
    const std::uint32_t m = atan_ratio(ratio);
    std::uint32_t w = az < ax ? kQuarterTurn - m : m;
    if (dz < 0) {
        w = kHalfTurn - w;
    }
    return dx < 0 ? 0u - w : w;
}

std::uint32_t atan_ratio(std::uint32_t ratio)
{
    return static_cast<std::uint32_t>(table_lookup(kAtanTable, ratio));
}

std::uint64_t isqrt(std::uint64_t v)
{
    // The double root is within one of the floor root (v itself may round by up to 2^10
    // on the way in); the integer steps below make it exact, so no floating-point
    // rounding reaches the result.
    constexpr std::uint64_t kLargestFloor = 0xFFFFFFFF;
    std::uint64_t x = static_cast<std::uint64_t>(__builtin_sqrt(static_cast<double>(v)));
    if (x > kLargestFloor) {
        x = kLargestFloor;
    }
    while (x * x > v) {
        --x;
    }
    while (x < kLargestFloor && (x + 1) * (x + 1) <= v) {
        ++x;
    }
    // Rounds the floor root to nearest: (x + 1/2)^2 is x^2 + x + 1/4, so a remainder above x goes
    // up. For 6 the root stays 2; for 7 it becomes 3.
    if (v - x * x > x) {
        x += 1;
    }
    return x;
}

namespace {

// Steps from the square sum on: scale the sum up by a power of four (the components by
// the matching power of two), then divide each component by the rounded root.
Vec3 normalise_magnitudes(std::uint64_t (&mag)[3], const bool (&negative)[3])
{
    // Callers must pass magnitudes whose squares sum to less than 2^64; components of up to 2^31
    // meet this.
    std::uint64_t q = mag[0] * mag[0] + mag[1] * mag[1] + mag[2] * mag[2];
    if (q == 0) {
        return {};
    }
    const int lz = std::countl_zero(q);
    if (lz >= 3) {
        // The shift must be even so that the components can move by exactly half of it. Scaling
        // gives the integer root its precision: (1, 1, 0) yields 46341 twice, where an unscaled
        // root of 1 would yield 65536.
        const int k = (lz - 2) & ~1;
        q <<= k;
        for (std::uint64_t& c : mag) {
            c <<= k / 2;
        }
    }
    const std::int64_t length = static_cast<std::int64_t>(isqrt(q));
    std::int32_t out[3];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t c = static_cast<std::int64_t>(mag[i]);
        out[i] = div_round((negative[i] ? -c : c) * 65536, length);
    }
    return {out[0], out[1], out[2]};
}

} // namespace

Vec3 normalise(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t mag[3] = {magnitude(x), magnitude(y), magnitude(z)};
    const bool negative[3] = {x < 0, y < 0, z < 0};
    const std::uint64_t m = mag[0] | mag[1] | mag[2];
    if (m == 0) {
        return {};
    }
    // Width of the largest component. All three are shifted by the same amount to keep the
    // direction, though a comparatively tiny component may round to zero.
    const int b = 64 - std::countl_zero(m);
    if (b > 30) {
        const int s = b - 30;
        for (std::uint64_t& c : mag) {
            c = (c + (std::uint64_t{1} << (s - 1))) >> s;
        }
    }
    return normalise_magnitudes(mag, negative);
}

Vec3 normalise32(std::int32_t x, std::int32_t y, std::int32_t z)
{
    std::uint64_t mag[3] = {magnitude(x), magnitude(y), magnitude(z)};
    const bool negative[3] = {x < 0, y < 0, z < 0};
    return normalise_magnitudes(mag, negative);
}

void rotate_xz_fixed(std::int32_t x, std::int32_t z, std::uint32_t angle, std::int32_t& out_x,
                     std::int32_t& out_z)
{
    const std::int64_t s = sin(angle);
    const std::int64_t c = cos(angle);
    // Both products are summed in 64 bits and rounded once. The inputs are copies, so an output
    // may refer to the same variable as an input.
    out_x = round16_sat(c * x + s * z);
    out_z = round16_sat(c * z - s * x);
}

std::int32_t table_number_to_fixed(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int e = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint64_t fraction = bits & 0x7FFFFF;
    if (e == 0xFF) {
        if (fraction != 0) {
            return 0;
        }
        return negative ? static_cast<std::int32_t>(kInt32Min) : static_cast<std::int32_t>(kInt32Max);
    }
    const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 23);
    std::uint64_t mag = 0;
    // The scaled value is mantissa x 2^(e - 134). For 1.5, e is 127 and the mantissa 12582912, so
    // a shift right by 7 gives 98304. Below exponent 94 the result is zero, which also covers zero
    // and denormals and keeps the shift counts valid.
    if (e > 142) {
        mag = std::uint64_t{1} << 40; // saturates below
    } else if (e >= 134) {
        mag = mantissa << (e - 134);
    } else if (e >= 94) {
        mag = (mantissa + (std::uint64_t{1} << (133 - e))) >> (134 - e);
    }
    if (negative) {
        return mag >= (std::uint64_t{1} << 31) ? static_cast<std::int32_t>(kInt32Min)
                                               : -static_cast<std::int32_t>(mag);
    }
    return mag > static_cast<std::uint64_t>(kInt32Max) ? static_cast<std::int32_t>(kInt32Max)
                                                       : static_cast<std::int32_t>(mag);
}

std::uint32_t table_radians_to_angle(float radians)
{
    const std::int64_t v = table_number_to_fixed(radians);
    // Works on the absolute value so both signs round alike: 1.0 gives 683565276, and -1.0 gives
    // its 32-bit wrapped negative, 3611402020.
    const std::uint64_t magnitude =
        (static_cast<std::uint64_t>(v < 0 ? -v : v) * kRadiansToAngle16 + 32768) >> 16;
    return static_cast<std::uint32_t>(v < 0 ? 0 - magnitude : magnitude);
}

std::uint32_t degrees_to_angle(std::int32_t degrees_16)
{
    // The factor is 2^38 / 360 rounded up, so large angles can land slightly high: 45.0 gives
    // exactly 0x20000000, 90.0 gives 0x40000001, and 360.0 wraps to 3.
    const std::int64_t p = static_cast<std::int64_t>(degrees_16) * 763549742;
    const std::uint64_t m = (magnitude(p) + (std::uint64_t{1} << 21)) >> 22;
    const std::int64_t signed_angle = p >= 0 ? static_cast<std::int64_t>(m) : -static_cast<std::int64_t>(m);
    return static_cast<std::uint32_t>(signed_angle);
}

} // namespace fixed
