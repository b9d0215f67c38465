/*
 * Answers where a point stands against a triangle, a segment or a sphere, using integers with 16
 * fraction bits. Triangle work starts from the signed distance to the face's plane: projection,
 * moving a point to a set distance and segment crossings all build on it. A crossing chains those
 * steps: distances of both ends, interpolation to the plane, projection, then a test of the
 * weights. Sphere contacts instead share cached square roots of one segment's squared length.
 * Throughout, both sides of a quotient are scaled together before dividing, which keeps precision
 * without changing the ratio, and nothing is kept between calls.
 */
#include "world/collision/collision_geometry.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "world/collision/face_reach.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::kInt32Max;
using fixed::kInt32Min;
using fixed::magnitude;
using fixed::Vec3;

// Half away from zero shift of a signed value.
std::int64_t shift_round(std::int64_t v, int s)
{
    // Rounds on the magnitude so that both signs behave alike: -5 shifted by 1 gives (5 + 1) >> 1
    // = 3, hence -3. The shift s must be at least 1, since half a unit is 1 << (s - 1).
    const std::uint64_t m = (magnitude(v) + (std::uint64_t{1} << (s - 1))) >> s;
    return v < 0 ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
}

// Turns an exact weight into a 16.16 quotient: 1 over 4 gives 16384. A zero denominator gives 0,
// the same as a zero weight, so a caller that must tell them apart tests the denominator itself.
std::int32_t weight16(std::int64_t num, std::int64_t den)
{
    if (num == 0 || den == 0) {
        return 0;
    }
    const std::uint64_t mag = magnitude(num);
    // The product with 65536 below has to fit 64 bits. A numerator of 47 bits or more is cut to
    // about 46, and the denominator loses as many bits, so the ratio stands but for rounding.
    if (mag >= (std::uint64_t{1} << 46)) {
        const int s = 64 - std::countl_zero(mag) - 46;
        if (s > 0) {
            num = shift_round(num, s);
            den = shift_round(den, s);
        }
        // A denominator far smaller than the numerator can round away to nothing in the shift; the
        // quotient then saturates by the numerator's sign.
        if (den == 0) {
            return num > 0 ? static_cast<std::int32_t>(kInt32Max) : static_cast<std::int32_t>(kInt32Min);
        }
    }
    return fixed::div_round(num * fixed::kOne, den);
}

// Shift that leaves a square with one or two leading zero bits.
int square_scale(std::uint64_t sq)
{
    // An even shift of 2s multiplies the root by exactly 2^s. With 9 leading zeros s is 4, which
    // leaves 1; with 10 it is also 4, which leaves 2. The clear top bit lets the result be read as
    // signed.
    const int lz = std::countl_zero(sq);
    return lz > 2 ? (lz - 1) / 2 : 0;
}

// The rounded roots of one square scaled up by powers of four, each scale worked once:
// a segment's quotients all divide by roots of its one length square.
class ScaledRoots {
public:
    explicit ScaledRoots(std::uint64_t sq) : sq_(sq) {}

    std::uint64_t square() const { return sq_; }

    // isqrt(sq << 2k); k leaves the shifted square in range.
    std::uint64_t at(int k)
    {
        // One bit per scale marks the roots already worked. For a non-zero square k stays within
        // the 32 slots: a square of 1 has 63 leading zeros, and square_scale then gives 31.
        const std::uint64_t bit = std::uint64_t{1} << k;
        if ((known_ & bit) == 0) {
            known_ |= bit;
            roots_[k] = fixed::isqrt(sq_ << (2 * k));
        }
        return roots_[k];
    }

private:
    std::uint64_t sq_;
    std::uint64_t known_ = 0;
    // Read only where known_ has the scale's bit.
    std::uint64_t roots_[32];
};

// div_by_sqrt with the divisor's roots shared.
std::int32_t div_by_root(std::int64_t a, ScaledRoots& roots)
{
    const std::uint64_t b = roots.square();
    if (b == 0) {
        return 0;
    }
    // Each limit is the room left in one operand: a may double ka times, and b may grow fourfold
    // kb times. The smaller serves both, as a * 2^k over the root of b * 4^k is the same quotient
    // with a finer root. For a = 10 and b = 2 the unscaled root is 1 and would give 10, while the
    // scaled one gives 7.
    const int ka = std::countl_zero(magnitude(a) | 1) - 2;
    const int kb = (std::countl_zero(b) - 2) / 2;
    int k = ka < kb ? ka : kb;
    if (k < 0) {
        k = 0;
    }
    const __int128 wide_a = static_cast<__int128>(a) * (static_cast<__int128>(1) << k);
    const std::uint64_t g = roots.at(k);
    if (g == 0) {
        return 0;
    }
    return fixed::div_round_wide(wide_a, static_cast<__int128>(g));
}

} // namespace

// Short vectors need the scaling most, because their integer root has few digits. For (3, 4, 0)
// the square 25 is scaled by 4^29, the length becomes 5 * 2^29, and the components come out as
// 39322, 52429 and 0.
Vec3 vec_unit(const Vec3& v)
{
    std::uint64_t sq = vec_length_sq(v);
    const int s = square_scale(sq);
    sq <<= 2 * s;
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(sq));
    const auto comp = [&](std::int32_t c) {
        const std::int64_t scaled = static_cast<std::int64_t>(c) * (std::int64_t{1} << s);
        return fixed::div_round_wide(static_cast<__int128>(scaled) * fixed::kOne, len);
    };
    return {comp(v.x), comp(v.y), comp(v.z)};
}

std::int32_t face_plane_distance(const BattleCollisionTriangle& tri, const Vec3& p)
{
    // Positive on the side the normal points to, zero on the plane. The product of two 16.16
    // values has 32 fraction bits, and the rounding takes it back to 16.
    return fixed::round16_sat(vec_dot(tri.normal, fixed::vec_sub(p, tri.v0)));
}

// Drops p onto the plane along the normal, then solves for the point as v0 + a * (v1 - v0) + b *
// (v2 - v0) in two dimensions. The weights are left undivided over a common denominator, so an
// inside test on them needs no rounding.
FaceProjection face_project(const BattleCollisionTriangle& tri, const Vec3& p)
{
    FaceProjection out;
    const std::int32_t d = face_plane_distance(tri, p);
    out.distance = d;
    const Vec3& n = tri.normal;
    const Vec3 q{fixed::wrap_sub(p.x, fixed::mul16(n.x, d)), fixed::wrap_sub(p.y, fixed::mul16(n.y, d)),
                 fixed::wrap_sub(p.z, fixed::mul16(n.z, d))};

    const std::uint64_t ax = magnitude(n.x);
    const std::uint64_t ay = magnitude(n.y);
    const std::uint64_t az = magnitude(n.z);
    const Vec3 e1 = fixed::vec_sub(tri.v1, tri.v0);
    const Vec3 e2 = fixed::vec_sub(tri.v2, tri.v0);
    const Vec3 pq = fixed::vec_sub(q, tri.v0);
    // The plane of the two axes left after dropping the normal's largest.
    const auto pick = [&](const Vec3& v, std::int64_t& first, std::int64_t& second) {
        // Dropping the normal's largest axis views the triangle where its flat area is greatest,
        // so a narrow view does not spoil the denominator. On a tie x goes before y and y before
        // z.
        if (ax >= ay && ax >= az) {
            first = v.y;
            second = v.z;
        } else if (ay >= az) {
            first = v.z;
            second = v.x;
        } else {
            first = v.x;
            second = v.y;
        }
    };
    std::int64_t e1f, e1s, e2f, e2s, pf, ps;
    pick(e1, e1f, e1s);
    pick(e2, e2f, e2s);
    pick(pq, pf, ps);
    // Cramer's rule on the two kept axes. With edges (1, 0) and (0, 1) and the point (0.25, 0.5),
    // den is -1, wb is -0.5 and wa is -0.25; the sign flip below makes them 1, 0.5 and 0.25.
    std::int64_t den = e2f * e1s - e2s * e1f;
    std::int64_t wb = pf * e1s - ps * e1f;
    std::int64_t wa = e2f * ps - e2s * pf;
    // The sign of den depends on the winding and on the axis dropped. Negating all three keeps the
    // ratios and lets later tests assume a denominator that is not negative.
    if (den < 0) {
        den = -den;
        wb = -wb;
        wa = -wa;
    }
    out.denominator = den;
    out.weight_v2 = wb;
    out.weight_v1 = wa;
    return out;
}

bool face_project_inside(const FaceProjection& proj)
{
    // Points on an edge or corner count as inside, and a face without area fails on its zero
    // denominator. The sum is taken in 128 bits because two 64-bit weights together may not fit
    // 64.
    return proj.denominator > 0 && proj.weight_v2 >= 0 && proj.weight_v1 >= 0 &&
           static_cast<__int128>(proj.weight_v2) + proj.weight_v1 <= proj.denominator;
}

std::int32_t face_weight_v2(const FaceProjection& proj)
{
    return weight16(proj.weight_v2, proj.denominator);
}

std::int32_t face_weight_v1(const FaceProjection& proj)
{
    return weight16(proj.weight_v1, proj.denominator);
}

Vec3 face_move_to_distance(const BattleCollisionTriangle& tri, const Vec3& p, std::int64_t c)
{
    // One step of the missing distance along the normal: a point at 1.0 asked for 3.0 moves by
    // 2.0, and c = 0 puts it on the plane. The place along the face is kept, up to rounding.
    const std::int64_t h = c - face_plane_distance(tri, p);
    const Vec3& n = tri.normal;
    return {fixed::wrap_add(p.x, fixed::mul16(n.x, h)), fixed::wrap_add(p.y, fixed::mul16(n.y, h)),
            fixed::wrap_add(p.z, fixed::mul16(n.z, h))};
}

Vec3 set_normal_component(const Vec3& v, const Vec3& n, std::int64_t e)
{
    // Removing the old component s and adding e is a single step of e - s along n. With s = -2.0
    // and e = 1.0 the vector gains 3.0 n, while its part across n stays as it was. This relies on
    // n being of unit length.
    const std::int64_t s = fixed::round16_sat(vec_dot(v, n));
    const std::int64_t h = e - s;
    return {fixed::wrap_add(v.x, fixed::mul16(n.x, h)), fixed::wrap_add(v.y, fixed::mul16(n.y, h)),
            fixed::wrap_add(v.z, fixed::mul16(n.z, h))};
}

namespace {

SegmentCrossing crossing(const BattleCollisionTriangle& tri, const Vec3& s, const Vec3& e, bool two_sided,
                         std::int32_t margin, bool filtered)
{
    SegmentCrossing out;
    const std::int64_t d0 = face_plane_distance(tri, s);
    const std::int64_t d1 = face_plane_distance(tri, e);
    // A one-sided test takes crossings from the front alone: a start on the plane or behind it
    // finds nothing.
    if (!two_sided && d0 <= 0) {
        return out;
    }
    std::int64_t num = 0;
    std::int64_t den = 0;
    if (d0 > 0) {
        if (d1 > 0) {
            return out;
        }
        // The distances fall linearly along the segment, so num / den is the fraction travelled at
        // the plane. From 3 in front to 1 behind it is 3 / 4. An end exactly on the plane counts
        // as a crossing.
        num = d0;
        den = d0 - d1;
    } else if (d0 < 0) {
        if (d1 < 0) {
            return out;
        }
        num = -d0;
        den = d1 - d0;
    } else {
        // A start on the plane crosses there at once: num stays 0 and den merely has to be
        // non-zero. A segment lying wholly in the plane has no single crossing and gives no hit.
        if (d1 == 0) {
            return out;
        }
        den = d1 < 0 ? -d1 : d1;
    }
    // The plane is crossed; the box test spares the interpolation and projection of a
    // crossing far off the face.
    if (filtered && face_segment_clearly_apart(tri, s, e, margin)) {
        return out;
    }
    const Vec3 x = segment_lerp(s, e, num, den);
    const FaceProjection proj = face_project(tri, x);
    // Leaving here on a zero denominator also guards the margin divisions below, since an edge of
    // zero length would have made it zero.
    if (proj.denominator == 0) {
        return out;
    }
    if (margin == 0) {
        if (!face_project_inside(proj)) {
            return out;
        }
    } else {
        const std::int64_t b = face_weight_v2(proj);
        const std::int64_t a = face_weight_v1(proj);
        // A positive margin's widening k and j are never negative: a point inside the
        // face itself is inside the widened one, without the roots of the edges' lengths.
        const bool inside = margin > 0 && a >= 0 && b >= 0 && a + b <= fixed::kOne;
        if (!inside) {
            // The margin is a length while a and b are shares of an edge, so it is divided by each
            // edge's length: 0.5 on an edge of 2.0 widens that weight by 0.25. k belongs to the
            // edge towards v2 and j to the one towards v1. A negative margin narrows the face,
            // which is why the shortcut above asks for a positive one.
            const std::int64_t m = std::int64_t{margin} * fixed::kOne;
            const std::int64_t k = fixed::div_round(
                m, static_cast<std::int64_t>(fixed::isqrt(vec_length_sq(fixed::vec_sub(tri.v2, tri.v0)))));
            const std::int64_t j = fixed::div_round(
                m, static_cast<std::int64_t>(fixed::isqrt(vec_length_sq(fixed::vec_sub(tri.v1, tri.v0)))));
            if (a + b - k - j > fixed::kOne || b + k < 0 || a + j < 0) {
                return out;
            }
        }
    }
    out.hit = true;
    // Interpolation rounds each axis on its own, which can leave x slightly off the plane; this
    // puts the reported point back on it.
    out.point = face_move_to_distance(tri, x, 0);
    out.t = fixed::div_round(num * fixed::kOne, den);
    return out;
}

} // namespace

SegmentCrossing segment_plane_intersect(const BattleCollisionTriangle& tri, const Vec3& s, const Vec3& e,
                                        bool two_sided, std::int32_t margin)
{
    return crossing(tri, s, e, two_sided, margin, true);
}

SegmentCrossing segment_plane_intersect_unfiltered(const BattleCollisionTriangle& tri, const Vec3& s,
                                                   const Vec3& e, bool two_sided, std::int32_t margin)
{
    return crossing(tri, s, e, two_sided, margin, false);
}

namespace {

// segment_lerp's factor and steps in 128 bits, for factors beyond the 64-bit range.
Vec3 segment_lerp_wide(const Vec3& p0, const Vec3& p1, std::int64_t a, std::int64_t b)
{
    // The fraction a / b is held with 30 fraction bits. For 1 / 4 it is 2^28, and a difference of
    // 100 then yields a step of 25.
    const __int128 num = static_cast<__int128>(a) * (std::int64_t{1} << 30);
    __int128 f = num / b;
    const __int128 r = num % b;
    if (2 * (r < 0 ? -r : r) >= (b < 0 ? -static_cast<__int128>(b) : static_cast<__int128>(b))) {
        // Division truncates towards zero, so a remainder of half or more moves the factor one
        // further out. The direction comes from the operands' signs because a factor of 0 has
        // none.
        f += ((num < 0) == (b < 0)) ? 1 : -1;
    }
    const auto comp = [&](std::int32_t c0, std::int32_t c1) {
        const __int128 p = f * static_cast<std::int64_t>(fixed::wrap_sub(c1, c0));
        const __int128 m = ((p < 0 ? -p : p) + (static_cast<__int128>(1) << 29)) >> 30;
        const __int128 step = p < 0 ? -m : m;
        const __int128 sum = c0 + step;
        return sum > kInt32Max   ? static_cast<std::int32_t>(kInt32Max)
               : sum < kInt32Min ? static_cast<std::int32_t>(kInt32Min)
                                 : static_cast<std::int32_t>(sum);
    };
    return {comp(p0.x, p1.x), comp(p0.y, p1.y), comp(p0.z, p1.z)};
}

} // namespace

Vec3 segment_lerp(const Vec3& p0, const Vec3& p1, std::int64_t a, std::int64_t b)
{
    const int bits = 64 - std::countl_zero(magnitude(b));
    // Both lose the same low bits, leaving b with 32. A positive b keeps its top bit, so the shift
    // cannot turn it into zero: 2^40 becomes 2^31.
    if (bits > 32) {
        a >>= bits - 32;
        b >>= bits - 32;
    }
    if (b == 0) {
        return p0;
    }
    // 64 bits give the same result while a * 2^30 fits and the factor stays below 2^31,
    // so that a factor times a 32-bit difference fits too; |b| < 2^32 after the shift.
    if (magnitude(a) >= (std::uint64_t{1} << 32)) {
        return segment_lerp_wide(p0, p1, a, b);
    }
    const std::int64_t num = a * (std::int64_t{1} << 30);
    std::int64_t f = num / b;
    const std::uint64_t abs_r = magnitude(num % b);
    const std::uint64_t abs_b = magnitude(b);
    // The same test as twice the remainder against b, written without doubling: 7 / 2 leaves 1,
    // and 1 >= 2 - 1 rounds 3 up to 4.
    if (abs_r >= abs_b - abs_r) {
        f += ((num < 0) == (b < 0)) ? 1 : -1;
    }
    if (magnitude(f) >= (std::uint64_t{1} << 31)) {
        return segment_lerp_wide(p0, p1, a, b);
    }
    const auto comp = [&](std::int32_t c0, std::int32_t c1) {
        const std::int64_t p = f * static_cast<std::int64_t>(fixed::wrap_sub(c1, c0));
        const std::int64_t m = static_cast<std::int64_t>((magnitude(p) + (std::uint64_t{1} << 29)) >> 30);
        const std::int64_t sum = std::int64_t{c0} + (p < 0 ? -m : m);
        // A fraction outside 0 to 1 extrapolates beyond the two points, so the sum can leave the
        // 32-bit range and is held at its ends.
        return static_cast<std::int32_t>(fixed::clamp64(sum, kInt32Min, kInt32Max));
    };
    return {comp(p0.x, p1.x), comp(p0.y, p1.y), comp(p0.z, p1.z)};
}

Vec3 segment_closest_point(const Vec3& a, const Vec3& b, const Vec3& p)
{
    const Vec3 ab = fixed::vec_sub(b, a);
    std::int64_t t = vec_dot(ab, fixed::vec_sub(p, a));
    std::uint64_t l = vec_length_sq(ab);
    // t / l is how far along the segment the foot of p lies. Negative values have to leave here
    // first, because the unsigned comparison below would read them as huge and return b.
    if (l == 0 || t <= 0) {
        return a;
    }
    if (static_cast<std::uint64_t>(t) >= l) {
        return b;
    }
    // The sum of three squares can exceed the signed range segment_lerp takes. Halving both keeps
    // the fraction and is enough, as the sum stays below 2^64.
    if (l > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        t >>= 1;
        l >>= 1;
    }
    return segment_lerp(a, b, t, static_cast<std::int64_t>(l));
}

std::int32_t div_by_sqrt(std::int64_t a, std::uint64_t b)
{
    ScaledRoots roots(b);
    return div_by_root(a, roots);
}

bool segment_sphere_clearly_apart(const Vec3& s, const Vec3& e, const Vec3& m, std::int32_t radius)
{
    // Below 2^30 no difference the full test takes wraps and none of its products overflows.
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    const std::int32_t a[3] = {s.x, s.y, s.z};
    const std::int32_t b[3] = {e.x, e.y, e.z};
    const std::int32_t c[3] = {m.x, m.y, m.z};
    for (int k = 0; k < 3; ++k) {
        const std::int64_t ds = std::int64_t{c[k]} - a[k];
        const std::int64_t de = std::int64_t{c[k]} - b[k];
        const std::int64_t d = std::int64_t{b[k]} - a[k];
        // Any difference this wide means the cheap test cannot vouch for the full one, so it
        // answers false and leaves the decision to it.
        if (ds <= -kNarrow || ds >= kNarrow || de <= -kNarrow || de >= kNarrow || d <= -kNarrow ||
            d >= kNarrow) {
            return false;
        }
    }
    // A touch needs the centre within r of an end, or a perpendicular distance within r.
    // That distance is worked through a rounded root at most 1.155 times the true length
    // and three rounded components, so it is never under (p / 1.155 - 1): a reach of
    // 1.25 r + 1.0 off the box rules a touch out.
    const std::int64_t r = radius < 0 ? -std::int64_t{radius} : radius;
    // A radius of 2.0 gives a reach of 2.0 + 0.5 + 1.0 = 3.5, so a centre 4.0 off the box on one
    // axis is ruled out.
    const std::int64_t reach = r + r / 4 + fixed::kOne;
    for (int k = 0; k < 3; ++k) {
        if (c[k] < std::int64_t{std::min(a[k], b[k])} - reach ||
            c[k] > std::int64_t{std::max(a[k], b[k])} + reach) {
            return true;
        }
    }
    return false;
}

SegmentSphereBox segment_sphere_box(const Vec3& s, const Vec3& e)
{
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    const std::int32_t a[3] = {s.x, s.y, s.z};
    const std::int32_t b[3] = {e.x, e.y, e.z};
    SegmentSphereBox box;
    box.narrow = true;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = std::min(a[k], b[k]);
        box.hi[k] = std::max(a[k], b[k]);
        // Covers the segment's own extent alone; the centre's differences change with each sphere
        // and are checked in segment_sphere_box_apart.
        box.narrow = box.narrow && box.hi[k] - box.lo[k] < kNarrow;
    }
    return box;
}

bool segment_sphere_hit(const Vec3& s, const Vec3& e, const Vec3& m, std::int32_t radius, Vec3& hit)
{
    return !segment_sphere_clearly_apart(s, e, m, radius) &&
           segment_sphere_hit_unfiltered(s, e, m, radius, hit);
}

// Rejects by the ends first, then splits the centre's offset into v along the segment and a
// squared distance c2 across it. Half the chord, h, follows from Pythagoras, and the contact lies
// v - h from the start. The hit point is written when the result is true.
bool segment_sphere_hit_unfiltered(const Vec3& s, const Vec3& e, const Vec3& m, std::int32_t radius,
                                   Vec3& hit)
{
    const Vec3 d = fixed::vec_sub(e, s);
    const std::uint64_t l2 = vec_length_sq(d);
    const Vec3 w = fixed::vec_sub(m, s);
    const std::int64_t r2 = std::int64_t{radius} * radius;
    const bool inside = vec_length_sq(w) <= static_cast<std::uint64_t>(r2);
    if (l2 == 0) {
        if (inside) {
            hit = s;
        }
        return inside;
    }
    const std::int64_t u = vec_dot(d, w);
    // Past either end the touch is that end's distance alone, so the perpendicular part
    // (four divisions by the root) is worked only for a miss it can decide or a touch.
    const bool beside = u > 0 && vec_dot(fixed::vec_sub(s, e), fixed::vec_sub(m, e)) > 0;
    // The centre lies behind the start, so the start is the nearest point, and it is outside the
    // sphere.
    if (u <= 0 && !inside) {
        return false;
    }
    if (u > 0 && !beside && static_cast<std::uint64_t>(r2) < vec_length_sq(fixed::vec_sub(m, e))) {
        return false;
    }
    ScaledRoots roots(l2);
    const std::int64_t v = div_by_root(u, roots);
    // The cross product of the segment and the offset to the centre, divided by the segment's
    // length, has the length of the perpendicular distance.
    const std::int64_t cx = std::int64_t{d.y} * w.z - std::int64_t{d.z} * w.y;
    const std::int64_t cy = std::int64_t{d.z} * w.x - std::int64_t{d.x} * w.z;
    const std::int64_t cz = std::int64_t{d.x} * w.y - std::int64_t{d.y} * w.x;
    const auto sq = [&](std::int64_t c) {
        const std::int64_t q = div_by_root(c, roots);
        return q * q;
    };
    const std::int64_t c2 = sq(cx) + sq(cy) + sq(cz);
    if (beside && r2 < c2) {
        return false;
    }
    const std::int64_t h =
        r2 - c2 > 0 ? static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(r2 - c2))) : 0;
    // With the centre 6 along and 3 across and a radius of 5, h is 4 and the entry is at 2. From a
    // start 3 further on, v is 3, the entry would be at -1 behind it, and the exit at 7 is taken.
    std::int64_t k = v - h;
    if (k < 0) {
        k = v + h;
    }
    // The step is d * k / |d|, with d and its length scaled up alike as in vec_unit; the root
    // comes from the shared cache if that scale was already worked.
    const int sc = square_scale(l2);
    const std::int64_t len = static_cast<std::int64_t>(roots.at(sc));
    const auto comp = [&](std::int32_t s0, std::int32_t dc) {
        const __int128 scaled = static_cast<__int128>(dc) * (std::int64_t{1} << sc);
        const std::int64_t step = fixed::div_round_wide(scaled * k, len);
        return fixed::saturate32(std::int64_t{s0} + step);
    };
    hit = {comp(s.x, d.x), comp(s.y, d.y), comp(s.z, d.z)};
    return true;
}

bool face_contains_xz(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z)
{
    const std::int64_t px = fixed::wrap_sub(x, tri.v0.x);
    const std::int64_t pz = fixed::wrap_sub(z, tri.v0.z);
    const std::int64_t ax = fixed::wrap_sub(tri.v1.x, tri.v0.x);
    const std::int64_t az = fixed::wrap_sub(tri.v1.z, tri.v0.z);
    const std::int64_t bx = fixed::wrap_sub(tri.v2.x, tri.v0.x);
    const std::int64_t bz = fixed::wrap_sub(tri.v2.z, tri.v0.z);
    // Seen from above, s is minus v2's weight times area, and t is v1's weight times area. A
    // non-zero s that shares its sign with area or t therefore puts the point beyond an edge
    // through v0.
    const __int128 s = static_cast<__int128>(px) * az - static_cast<__int128>(pz) * ax;
    const __int128 area = static_cast<__int128>(ax) * bz - static_cast<__int128>(az) * bx;
    const __int128 t = static_cast<__int128>(px) * bz - static_cast<__int128>(pz) * bx;
    if (s > 0 && (area > 0 || t > 0)) {
        return false;
    }
    if (s < 0 && (area < 0 || t < 0)) {
        return false;
    }
    const auto abs128 = [](__int128 v) { return v < 0 ? -v : v; };
    // The weights may add up to 1 at most. For corners (0, 0), (4, 0), (0, 4) and the point (1,
    // 1), s is -4, t is 4 and area is 16, so 8 <= 16 holds.
    return abs128(s) + abs128(t) <= abs128(area);
}

bool face_height_at(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z, std::int32_t& height)
{
    if (!face_contains_xz(tri, x, z)) {
        return false;
    }
    // Solves the plane equation for y as an offset from v0. With a normal of (0.6, 0.8, 0) and a
    // point 4 beyond v0 in x, k is -2.4 and the height is 3 below v0.
    const std::int64_t k = std::int64_t{fixed::wrap_sub(tri.v0.x, x)} * tri.normal.x +
                           std::int64_t{fixed::wrap_sub(tri.v0.z, z)} * tri.normal.z;
    const std::int64_t ny = tri.normal.y;
    // An upright face has no single height, so the result saturates by the sign of k and still
    // counts as found.
    if (ny == 0) {
        height = k >= 0 ? static_cast<std::int32_t>(kInt32Max) : static_cast<std::int32_t>(kInt32Min);
        return true;
    }
    std::int64_t q = k / ny;
    const std::int64_t r = k % ny;
    if (2 * (r < 0 ? -r : r) >= (ny < 0 ? -ny : ny)) {
        q += ((k < 0) == (ny < 0)) ? 1 : -1;
    }
    height = fixed::saturate32(tri.v0.y + q);
    return true;
}

std::int32_t div_mod_centered(std::int32_t p, std::int32_t c, std::int32_t s, std::int32_t n)
{
    // A zero cell size (or the one overflowing quotient) has no cell at all.
    const std::int32_t num = centred_numerator(p, c, s, n);
    if (s == 0 || (s == -1 && num == std::numeric_limits<std::int32_t>::min())) {
        return -1;
    }
    // The numerator is measured from the grid's low edge. With 4 cells of size 10 centred on 0, a
    // point at 5 gives 25 / 10 = 2. Division truncates towards zero, so numerators from -9 to 9
    // all give cell 0. The index is not limited to n here; callers check its range.
    return num / s;
}
