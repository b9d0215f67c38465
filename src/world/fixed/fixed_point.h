#pragma once

// The integer arithmetic every simulation pass shares: 16.16 fixed point, 32-bit
// binary angles (0x40000000 = a quarter turn), table trigonometry and an integer
// square root. All of it is exact and the same on every compiler and machine.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace fixed {

inline constexpr std::int32_t kOne = 65536;
inline constexpr std::int32_t kHalf = kOne / 2;
inline constexpr std::int32_t kHundred = 100 * kOne;
inline constexpr std::uint32_t kQuarterTurn = 0x40000000u;
inline constexpr std::uint32_t kHalfTurn = 0x80000000u;

struct Vec3 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Clamps to the signed 32-bit range.
inline std::int32_t saturate32(std::int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

// v / 65536 rounded to nearest, halves away from zero. Inline: it is in every product.
inline std::int64_t round16(std::int64_t v)
{
    const std::uint64_t m =
        ((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) + 0x8000) >> 16;
    return v >= 0 ? static_cast<std::int64_t>(m) : -static_cast<std::int64_t>(m);
}
// round16 clamped to the signed 32-bit range.
inline std::int32_t round16_sat(std::int64_t v)
{
    return saturate32(round16(v));
}
// The drawing side's view of the simulation's numbers; the simulation itself never
// leaves fixed point. A 16.16 value as a float, and a 32-bit angle (2^32 a turn, taken
// as signed) in radians.
inline constexpr float kAngleToRadians = 1.4629181e-9f; // 2 pi / 2^32
inline float to_float(std::int32_t v)
{
    return static_cast<float>(v) * (1.0f / 65536.0f);
}
inline float angle_to_float(std::int32_t angle)
{
    return static_cast<float>(angle) * kAngleToRadians;
}
// The tools' printed lines and placements read them in double precision: a 16.16 value,
// a 32-bit angle taken as unsigned in radians (0..2 pi), and a number of turns as the
// angle it rounds to (halves away from zero, wrapped to 32 bits).
inline double to_double(std::int64_t v)
{
    return static_cast<double>(v) / 65536.0;
}
// A double in 16.16, rounded half away from zero; for the tools' references, in range.
inline std::int32_t from_double(double v)
{
    return static_cast<std::int32_t>(std::lround(v * 65536.0));
}
inline double angle_to_double(std::uint32_t angle)
{
    return static_cast<double>(angle) * (2.0 * std::numbers::pi / 4294967296.0);
}
inline std::uint32_t turns_to_angle(double turns)
{
    return static_cast<std::uint32_t>(std::llround(turns * 4294967296.0));
}

// A 32-bit angle times kAngleToRadians16, over 2^40, is the angle in 16.16 radians
// (2 pi x 2^24); 16.16 radians times kRadiansToAngle16, over 2^16, is the angle (2^32 / 2 pi).
// Each pass rounds the product its own way.
inline constexpr std::int64_t kAngleToRadians16 = 105414357;
inline constexpr std::int64_t kRadiansToAngle16 = 683565276;
// A 32-bit angle in 16.16 radians, rounded to nearest, halves away from zero.
inline std::int32_t angle_to_radians16(std::int64_t angle)
{
    const std::int64_t product = angle * kAngleToRadians16;
    const std::int64_t half = std::int64_t{1} << 39;
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) >> 40;
    return static_cast<std::int32_t>(product < 0 ? -magnitude : magnitude);
}

// The 16.16 product a * b, rounded and clamped to the signed 32-bit range.
inline std::int32_t mul16(std::int64_t a, std::int64_t b)
{
    return round16_sat(a * b);
}
// v / 2^32 rounded to nearest, halves away from zero, not clamped.
inline std::int64_t round32(std::int64_t v)
{
    const std::uint64_t m = ((v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) +
                             (std::uint64_t{1} << 31)) >>
                            32;
    return v >= 0 ? static_cast<std::int64_t>(m) : -static_cast<std::int64_t>(m);
}

// div_round for a zero divisor or an operand of INT64_MIN.
std::int32_t div_round_edge(std::int64_t n, std::int64_t d);

// n / d rounded to nearest, halves away from zero, clamped to the signed 32-bit range.
// A zero divisor gives the saturated value of n's sign (0 for n = 0). Inline: the
// 64-bit case is in every normalisation and interpolation.
inline std::int32_t div_round(std::int64_t n, std::int64_t d)
{
    if (d == 0 || n == INT64_MIN || d == INT64_MIN) {
        return div_round_edge(n, d);
    }
    // |r| < |d|, so |r| >= |d| - |r| is 2|r| >= |d| without overflow.
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    const std::uint64_t abs_r = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    const std::uint64_t abs_d = d < 0 ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    if (abs_r >= abs_d - abs_r) {
        q += ((n < 0) == (d < 0)) ? 1 : -1;
    }
    return saturate32(q);
}

// 16.16 sine and cosine of an angle, from the sine table.
std::int32_t sin(std::uint32_t angle);
std::int32_t cos(std::uint32_t angle);
// The same in 2.30, before the final rounding to 16.16.
std::int32_t sin_2_30(std::uint32_t angle);
std::int32_t cos_2_30(std::uint32_t angle);

// Heading of the horizontal direction (dx, dz): 0 along +z, a quarter turn along +x.
std::uint32_t atan2(std::int32_t dx, std::int32_t dz);

// The arctangent table read at a 2.30 ratio 0..2^30 (lo / hi of two magnitudes),
// interpolated on its low 20 bits: an angle 0..0x20000000.
std::uint32_t atan_ratio(std::uint32_t ratio);

// Square root rounded to nearest. The result can reach 2^32, so it is 64-bit.
std::uint64_t isqrt(std::uint64_t v);

// Unit vector in 16.16 of a 64-bit vector; a zero vector stays zero. Components wider
// than 30 bits are first shifted down with rounding.
Vec3 normalise(std::int64_t x, std::int64_t y, std::int64_t z);

// The same for a vector of 32-bit components, such as the difference of two points:
// their squares always fit, so nothing is shifted down first and no precision is lost.
Vec3 normalise32(std::int32_t x, std::int32_t y, std::int32_t z);

// (x, z) turned by an angle: x' = c x + s z, z' = c z - s x.
void rotate_xz_fixed(std::int32_t x, std::int32_t z, std::uint32_t angle, std::int32_t& out_x,
                     std::int32_t& out_z);

// A 32-bit float times 65536, rounded half away from zero, saturated; NaN gives 0.
// Worked from the float's bits so no floating-point operation is involved.
std::int32_t table_number_to_fixed(float value);

// Radians read from a table to a 32-bit angle: through 16.16 first, then |v| x 2^32 / 2 pi
// rounded, the sign put back; NaN gives 0.
std::uint32_t table_radians_to_angle(float radians);

// Degrees in 16.16 to a 32-bit angle: d16 x 763549742 / 2^22, halves away from zero.
std::uint32_t degrees_to_angle(std::int32_t degrees_16);

} // namespace fixed
