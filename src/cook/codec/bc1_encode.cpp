/*
 * Compresses 4x4 pixel blocks to BC1. The pixels are loaded once into a block state that the later
 * steps read but do not change. One-colour blocks are answered from match tables, and light flag
 * sets take a short path that refits endpoints without measuring error. Other blocks carry a best
 * candidate through least squares, cluster fit and the optional three-colour, black and
 * perturbation stages, with its error as the bar for the fits here. The tables from
 * bc1_encoder_init must exist before any encode.
 */
#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_search.h"
#include "cook/codec/bc1_static_tables.h"
#include "cook/codec/bc1_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

namespace {

// The bits from kBc1PerturbShift (22) upwards; the two constants have to change together.
constexpr std::uint32_t kPerturbMask = 0xffc00000u;

int dot3(const int* a, const int* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float unit(int v)
{
    return static_cast<float>(v) / 255.0f;
}

// Lanes 0-2 (R, G, B in 0-1 units) rounded to 5:6:5 at the midpoints between expanded
// values.
Rgb565 round_threshold_lanes(__m128 v)
{
    // Clamped first so that the conversion is always defined; min and max keep the order of
    // the comparison (v < 1 ? v : 1), so a NaN still ends as 1.
    v = _mm_min_ps(v, _mm_set1_ps(1.0f));
    // Negative inputs, which extrapolated fits can produce, become 0 here, so the table indices
    // below stay within 0-31 and 0-63.
    v = _mm_max_ps(v, _mm_setzero_ps());
    alignas(16) int q[4];
    // Truncation gives the level at or below v, and the threshold stored for that level decides
    // whether the next one is nearer. For v = 0.5, red starts from 15 (15.5) and green from 31
    // (31.5).
    const __m128i down = _mm_cvttps_epi32(_mm_mul_ps(v, _mm_setr_ps(31.0f, 63.0f, 31.0f, 0.0f)));
    _mm_store_si128(reinterpret_cast<__m128i*>(q), down);
    const __m128 t = _mm_setr_ps(kBc1Thresholds5[static_cast<std::size_t>(q[0])],
                                 kBc1Thresholds6[static_cast<std::size_t>(q[1])],
                                 kBc1Thresholds5[static_cast<std::size_t>(q[2])], 0.0f);
    // A true comparison is -1: subtracting it rounds up.
    _mm_store_si128(reinterpret_cast<__m128i*>(q), _mm_sub_epi32(down, _mm_castps_si128(_mm_cmpgt_ps(v, t))));
    return {q[0], q[1], q[2]};
}

__m128i load_plane(const Bc1BlockState& b, int ch, int half)
{
    // Half 0 is pixels 0-7 and half 1 is pixels 8-15. The aligned load relies on the planes being
    // 16-byte aligned with 16 bytes to a half.
    return _mm_load_si128(reinterpret_cast<const __m128i*>(b.planes[ch] + 8 * half));
}

// The four 32-bit lane sums of each of four vectors, in order.
void lane_sums(__m128i a, __m128i b, __m128i c, __m128i d, int out[4])
{
    // Interleaving and adding leaves a0+a2, b0+b2, a1+a3, b1+b3; the 64-bit unpacks below then
    // bring the two partial sums of each input together.
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
    const __m128i all = _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), all);
}

// Sum over the 16 pixels of the products of two 16-bit planes, as 32-bit lane sums.
__m128i plane_products(const __m128i x[2], const __m128i y[2])
{
    // With 8-bit magnitudes the full sum is at most 16 * 255 * 255 = 1040400, far inside 32 bits.
    return _mm_add_epi32(_mm_madd_epi16(x[0], y[0]), _mm_madd_epi16(x[1], y[1]));
}

// R * w0 + G * w1 + B * w2 of every pixel (weights in 16 bits, exact in 32), four pixels
// a vector.
void pixel_dots(const Bc1BlockState& b, int w0, int w1, int w2, __m128i out[4])
{
    const auto s0 = static_cast<short>(w0);
    const auto s1 = static_cast<short>(w1);
    const __m128i rg = _mm_setr_epi16(s0, s1, s0, s1, s0, s1, s0, s1);
    // Blue is paired with zeros, so its weight sits in the low half of each lane; masking keeps
    // the low 16 bits of a negative weight, which madd reads as signed.
    const __m128i bz = _mm_set1_epi32(w2 & 0xffff);
    const __m128i zero = _mm_setzero_si128();
    for (int h = 0; h < 2; ++h) {
        const __m128i r = load_plane(b, 0, h);
        const __m128i g = load_plane(b, 1, h);
        const __m128i bl = load_plane(b, 2, h);
        // Low halves hold pixels 0-3 of the eight and high halves 4-7, so out[0] to out[3] follow
        // pixel order.
        out[2 * h] = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r, g), rg),
                                   _mm_madd_epi16(_mm_unpacklo_epi16(bl, zero), bz));
        out[2 * h + 1] = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r, g), rg),
                                       _mm_madd_epi16(_mm_unpackhi_epi16(bl, zero), bz));
    }
}

// Covariance sums about the rounded averages: rr, rg, rb, gg, gb, bb.
void covariance(const Bc1BlockState& b, int cov[6])
{
    __m128i dev[3][2];
    for (int ch = 0; ch < 3; ++ch) {
        // The rounded average keeps the deviations whole and within 16 bits. The sums are
        // therefore slightly larger than a true covariance when the mean is not a whole number,
        // which matters little for finding a direction.
        const __m128i mean = _mm_set1_epi16(static_cast<short>(b.average[ch]));
        dev[ch][0] = _mm_sub_epi16(load_plane(b, ch, 0), mean);
        dev[ch][1] = _mm_sub_epi16(load_plane(b, ch, 1), mean);
    }
    int first[4];
    int second[4];
    lane_sums(plane_products(dev[0], dev[0]), plane_products(dev[0], dev[1]), plane_products(dev[0], dev[2]),
              plane_products(dev[1], dev[1]), first);
    const __m128i zero = _mm_setzero_si128();
    lane_sums(plane_products(dev[1], dev[2]), plane_products(dev[2], dev[2]), zero, zero, second);
    cov[0] = first[0];
    cov[1] = first[1];
    cov[2] = first[2];
    cov[3] = first[3];
    cov[4] = second[0];
    cov[5] = second[1];
}

void solid_four_color(const Bc1BlockState& b, std::uint8_t* dst)
{
    // Requires all 16 pixels to share one colour, as pixel 0 stands for the block. The tables
    // give, per channel, the endpoint pair whose one-third entry is used for that value;
    // 0xaaaaaaaa selects that entry (code 2) for every pixel.
    const Bc1Tables& t = bc1_tables();
    const int r = b.px[0][0];
    const int g = b.px[0][1];
    const int bl = b.px[0][2];
    const std::uint16_t f = pack_565({t.third5[r].first, t.third6[g].first, t.third5[bl].first});
    const std::uint16_t s = pack_565({t.third5[r].second, t.third6[g].second, t.third5[bl].second});
    std::uint16_t c0 = f;
    std::uint16_t c1 = s;
    std::uint32_t codes = 0xaaaaaaaau;
    // Equal endpoints would decode as a three-colour block, so one is moved down by one and all
    // codes point at the unmoved one. Zero cannot go lower: there endpoint 0 becomes 1 and code 1
    // picks endpoint 1, still 0.
    if (f == s) {
        c0 = f == 0 ? 1 : f;
        c1 = static_cast<std::uint16_t>(f == 0 ? 0 : f - 1);
        codes = f == 0 ? 0x55555555u : 0;
    } else if (f < s) {
        // Swapping restores the c0 > c1 order that means four colours; the entry that was one
        // third from f is now code 3 instead of code 2.
        c0 = s;
        c1 = f;
        codes = 0xffffffffu;
    }
    bc1_write_block(dst, c0, c1, codes);
}

void pack_four_color(const Bc1Candidate& c, std::uint8_t* dst)
{
    std::uint16_t c0 = pack_565(c.e0);
    std::uint16_t c1 = pack_565(c.e1);
    std::uint32_t codes = 0;
    // With equal endpoints the selectors carry no information, so they are dropped. The endpoints
    // are forced apart to stay in four-colour mode, and all codes name the one that keeps the
    // wanted colour.
    if (c0 == c1) {
        if (c0 == 0) {
            c0 = 1;
            codes = 0x55555555u;
        } else {
            c1 = static_cast<std::uint16_t>(c0 - 1);
        }
    } else {
        // Exchanging the endpoints exchanges codes 0 with 1 and 2 with 3, which is a flip of the
        // lowest bit. A pixel one third from e0 has code 2, or code 3 after the swap, and decodes
        // to the same place on the line.
        const std::uint32_t flip = c0 < c1 ? 1 : 0;
        if (c0 < c1) {
            std::swap(c0, c1);
        }
        for (int i = 0; i < 16; ++i) {
            codes |= static_cast<std::uint32_t>(kBc1LinearToCode[c.selectors[i]] ^ flip) << (2 * i);
        }
    }
    bc1_write_block(dst, c0, c1, codes);
}

// Both endpoints from the one-third match tables of the block's average colour.
void average_match(const Bc1BlockState& b, Rgb565& e0, Rgb565& e1)
{
    // The fallback where selectors cannot fix two endpoints, for instance when all pixels share
    // one selector and the fit equations are singular.
    const Bc1Tables& t = bc1_tables();
    e0 = {t.third5[b.average[0]].first, t.third6[b.average[1]].first, t.third5[b.average[2]].first};
    e1 = {t.third5[b.average[0]].second, t.third6[b.average[1]].second, t.third5[b.average[2]].second};
}

// Picks two real pixels as endpoints: those furthest apart along the main direction of colour
// spread, found by power iteration on the covariance.
void principal_axis_endpoints(const Bc1BlockState& b, std::uint32_t flags, Rgb565& e0, Rgb565& e1)
{
    int cov[6];
    covariance(b, cov);
    const int range[3] = {b.max[0] - b.min[0], b.max[1] - b.min[1], b.max[2] - b.min[2]};
    float v[3];
    bc1_power_axis(cov, range, (flags & kBc1SixPowerSteps) ? 6 : 4, v);
    const float m = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    // The axis in units of 16 (at most 2048 either way, so 16 bits hold it).
    int axis[3] = {306, 601, 117};
    // A nearly zero vector has no usable direction, and dividing by m would blow it up, so the
    // fixed green-heavy axis stays. Otherwise the largest component becomes 2048 in size: (100,
    // 50, -25) gives (2048, 1024, -512).
    if (m >= 2.0f) {
        for (int ch = 0; ch < 3; ++ch) {
            axis[ch] = static_cast<int>(v[ch] * 2048.0f / m);
        }
    }
    __m128i dots[4];
    pixel_dots(b, axis[0], axis[1], axis[2], dots);
    alignas(16) int projected[16];
    for (int k = 0; k < 4; ++k) {
        // The shift frees four low bits for the pixel index. The largest value, 3 * 255 * 2048 *
        // 16, is about 25 million and fits.
        _mm_store_si128(reinterpret_cast<__m128i*>(projected + 4 * k), _mm_slli_epi32(dots[k], 4));
    }
    int lo = 0;
    int hi = 0;
    int lo_key = 0;
    int hi_key = 0;
    for (int i = 0; i < 16; ++i) {
        // Adding the index breaks ties without changing the order of different projections: among
        // equals the low end takes the first pixel and the high end the last.
        const int key = projected[i] + i;
        if (i == 0 || key < lo_key) {
            lo = i;
            lo_key = key;
        }
        if (i == 0 || key > hi_key) {
            hi = i;
            hi_key = key;
        }
    }
    e0 = bc1_quantise(b.px[lo][0], b.px[lo][1], b.px[lo][2]);
    e1 = bc1_quantise(b.px[hi][0], b.px[hi][1], b.px[hi][2]);
}

void inset_float_endpoints(const Bc1BlockState& b, Rgb565& e0, Rgb565& e1)
{
    int cov[6];
    covariance(b, cov);
    float low[3];
    float high[3];
    for (int ch = 0; ch < 3; ++ch) {
        // Each side of the box moves in by a sixteenth of the range less 8. A channel from 40 to
        // 200 gives 49.5 and 190.5 in byte units. Ranges under 8 give a negative inset that widens
        // the box, hence the clamps.
        const float inset = (unit(b.max[ch]) - unit(b.min[ch]) - 8.0f / 255.0f) / 16.0f;
        low[ch] = std::clamp(unit(b.min[ch]) + inset, 0.0f, 1.0f);
        high[ch] = std::clamp(unit(b.max[ch]) - inset, 0.0f, 1.0f);
    }
    // Blue runs from low to high, and red and green follow the sign of their covariance with it.
    // If red falls as blue rises, e0 gets high red with low blue, so the diagonal chosen follows
    // the pixels.
    const bool red_low = cov[2] >= 0;
    const bool green_low = cov[4] >= 0;
    e0 = bc1_round_threshold(red_low ? low[0] : high[0], green_low ? low[1] : high[1], low[2]);
    e1 = bc1_round_threshold(red_low ? high[0] : low[0], green_low ? high[1] : low[1], high[2]);
}

void inset_integer_endpoints(const Bc1BlockState& b, Rgb565& e0, Rgb565& e1)
{
    int cov[6];
    covariance(b, cov);
    int low[3];
    int high[3];
    for (int ch = 0; ch < 3; ++ch) {
        // Whole-number form of the inset: 40 to 200 gives 152 >> 4 = 9, so 49 and 191. A range of
        // 4 gives -4 >> 4 = -1 and widens the box by one, which the clamps keep in 0-255.
        const int inset = (b.max[ch] - b.min[ch] - 8) >> 4;
        low[ch] = std::clamp(b.min[ch] + inset, 0, 255);
        high[ch] = std::clamp(b.max[ch] - inset, 0, 255);
    }
    const bool red_low = cov[2] >= 0;
    const bool green_low = cov[4] >= 0;
    e0 = bc1_quantise(red_low ? low[0] : high[0], green_low ? low[1] : high[1], low[2]);
    e1 = bc1_quantise(red_low ? high[0] : low[0], green_low ? high[1] : low[1], high[2]);
}

// Fits a straight line for the other two channels against the channel with the widest range, then
// evaluates it near both ends of that range.
void widest_channel_endpoints(const Bc1BlockState& b, Rgb565& e0, Rgb565& e1)
{
    const int range[3] = {b.max[0] - b.min[0], b.max[1] - b.min[1], b.max[2] - b.min[2]};
    // Strict comparisons keep the earlier channel on a tie, so red wins over green and green over
    // blue.
    int driver = 0;
    if (range[1] > range[driver]) {
        driver = 1;
    }
    if (range[2] > range[driver]) {
        driver = 2;
    }
    // Integer sums: exact, and equal to the same sums taken in double.
    const __m128i drive[2] = {load_plane(b, driver, 0), load_plane(b, driver, 1)};
    __m128i products[3];
    for (int ch = 0; ch < 3; ++ch) {
        const __m128i plane[2] = {load_plane(b, ch, 0), load_plane(b, ch, 1)};
        products[ch] = plane_products(drive, plane);
    }
    int isxy[4];
    lane_sums(products[0], products[1], products[2], _mm_setzero_si128(), isxy);
    // The driver's product with itself is its sum of squares, so one pass yields both sxx and the
    // cross sums.
    const int isxx = isxy[driver];
    const int* isy = b.sum.data();
    const double sx = b.sum[driver];
    const double sxx = isxx;
    // The line is sampled a sixteenth of the range in from each end: a minimum of 16 and range of
    // 160 give 26 and 166.
    const double x0 = b.min[driver] + range[driver] / 16.0;
    const double x1 = b.min[driver] + 15.0 * range[driver] / 16.0;
    float end0[3];
    float end1[3];
    for (int ch = 0; ch < 3; ++ch) {
        if (ch == driver) {
            end0[ch] = static_cast<float>(x0 / 255.0);
            end1[ch] = static_cast<float>(x1 / 255.0);
            continue;
        }
        const double sy = isy[ch];
        const double sxy = isxy[ch];
        const double den = 16.0 * sxx - sx * sx;
        // den is zero when the driver has one value; the slope then becomes 0 and the intercept
        // the channel's mean, avoiding a division by zero.
        const double slope = std::fabs(den) <= 1e-8 ? 0.0 : (16.0 * sxy - sx * sy) / den;
        const double intercept = (sy - slope * sx) / 16.0;
        end0[ch] = static_cast<float>((intercept + slope * x0) / 255.0);
        end1[ch] = static_cast<float>((intercept + slope * x1) / 255.0);
    }
    // A fitted line can leave 0-1 at the ends; the rounding clamps it.
    e0 = bc1_round_threshold(end0[0], end0[1], end0[2]);
    e1 = bc1_round_threshold(end1[0], end1[1], end1[2]);
}

// Least-squares endpoints for the given linear selectors.
void fit4(const Bc1BlockState& b, const std::uint8_t* sel, Rgb565& e0, Rgb565& e1)
{
    // From y = sum(s * p), s1 = sum(s) and s2 = sum(s^2) the rest follows exactly:
    // x = 3 * sum(p) - y, sum((3 - s)^2) = 144 - 6 s1 + s2, sum(s (3 - s)) = 3 s1 - s2.
    const __m128i zero = _mm_setzero_si128();
    const __m128i s8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sel));
    const __m128i s16[2] = {_mm_unpacklo_epi8(s8, zero), _mm_unpackhi_epi8(s8, zero)};
    __m128i products[3];
    for (int ch = 0; ch < 3; ++ch) {
        const __m128i plane[2] = {load_plane(b, ch, 0), load_plane(b, ch, 1)};
        products[ch] = plane_products(plane, s16);
    }
    int y[4];
    lane_sums(products[0], products[1], products[2], plane_products(s16, s16), y);
    // The sum of absolute differences from zero adds up the selector bytes in two halves of eight,
    // which are joined to give s1.
    const __m128i halves = _mm_sad_epu8(s8, zero);
    const int s1 = _mm_cvtsi128_si32(halves) + _mm_cvtsi128_si32(_mm_srli_si128(halves, 8));
    const int s2 = y[3];
    int x[3];
    for (int ch = 0; ch < 3; ++ch) {
        x[ch] = 3 * b.sum[ch] - y[ch];
    }
    // Eight selectors of 0 and eight of 3 give s1 = 24, s2 = 72, hence a = 72, bb = 0, c = 72,
    // which is solvable. Sixteen selectors of 1 give 64, 32 and 16, whose determinant 64 * 16 - 32
    // * 32 is 0.
    const int a = 144 - 6 * s1 + s2;
    const int bb = 3 * s1 - s2;
    const int c = s2;
    // The weights s and 3 - s are three times the true blend fractions, so the right-hand side
    // needs a factor of 3; dividing by 255 brings the result to 0-1 units.
    if (!bc1_solve_endpoints(a, bb, c, x, y, 3.0f / 255.0f, e0, e1)) {
        average_match(b, e0, e1);
    }
}

void threshold_selectors(const Bc1BlockState& b, const Rgb8 pal[4], std::uint8_t* sel)
{
    // Projects pixels onto the line from entry 0 to entry 3 and cuts it halfway between
    // neighbouring entries, so no distances are computed. The entries are taken to lie in rising
    // order along that line.
    const int d[3] = {pal[3][0] - pal[0][0], pal[3][1] - pal[0][1], pal[3][2] - pal[0][2]};
    int t[4];
    for (int e = 0; e < 4; ++e) {
        t[e] = dot3(pal[e].data(), d);
    }
    // Sums of neighbouring projections are twice the midpoints, so pixel projections are doubled
    // as well and everything stays in integers. Entries at 0, 10, 20, 30 give cuts 10, 30, 50; a
    // pixel at 12 has q = 24 and gets selector 1.
    const __m128i m01 = _mm_set1_epi32(t[0] + t[1]);
    const __m128i m12 = _mm_set1_epi32(t[1] + t[2]);
    const __m128i m23 = _mm_set1_epi32(t[2] + t[3]);
    __m128i dots[4];
    pixel_dots(b, d[0], d[1], d[2], dots);
    // 3 - ((m01 >= q) + (m12 > q) + (m23 > q)), with comparisons giving -1 for true.
    const __m128i two = _mm_set1_epi32(2);
    __m128i s[4];
    for (int k = 0; k < 4; ++k) {
        // A tie at the first cut goes to the lower entry, at the other two to the upper. If all
        // entries coincide every value is 0 and all selectors become 2, which makes a later fit4
        // fall back to the average colour.
        const __m128i q = _mm_slli_epi32(dots[k], 1);
        s[k] = _mm_add_epi32(_mm_add_epi32(two, _mm_cmpgt_epi32(m12, q)),
                             _mm_sub_epi32(_mm_cmpgt_epi32(m23, q), _mm_cmpgt_epi32(q, m01)));
    }
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(s[0], s[1]), _mm_packs_epi32(s[2], s[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sel), bytes);
}

void threshold_selectors(const Bc1BlockState& b, const Rgb565& e0, const Rgb565& e1, std::uint8_t* sel)
{
    Rgb8 pal[4];
    bc1_four_color_palette(e0, e1, b.flavour, pal);
    threshold_selectors(b, pal, sel);
}

// Alternates selectors and refitted endpoints without measuring error, so a refit is accepted even
// if it is worse and c.error keeps its initial maximum. Its result must not be compared with
// scored candidates.
void fast_search(const Bc1BlockState& b, Bc1Candidate& c)
{
    bc1_initial_endpoints(b, b.flags, c.e0, c.e1);
    const std::uint8_t* fixed = b.fixed_selectors;
    if (fixed) {
        std::memcpy(c.selectors, fixed, 16);
    } else {
        threshold_selectors(b, c.e0, c.e1, c.selectors);
    }
    const int passes = (b.flags & kBc1SecondPass) ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        Rgb565 n0;
        Rgb565 n1;
        fit4(b, c.selectors, n0, n1);
        // Unchanged endpoints would yield the same selectors and the same fit again. With fixed
        // selectors the second pass ends here, since the first already gave the answer.
        if (n0 == c.e0 && n1 == c.e1) {
            break;
        }
        c.e0 = n0;
        c.e1 = n1;
        if (!fixed) {
            threshold_selectors(b, c.e0, c.e1, c.selectors);
        }
    }
}

// The scored counterpart of fast_search: a refit replaces c only when its error falls, so c cannot
// get worse. On entry c needs complete selectors and an error.
void least_squares_passes(const Bc1BlockState& b, std::uint32_t flags, Bc1Candidate& c)
{
    const int passes = (flags & kBc1SecondPass) ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        Bc1Candidate n;
        fit4(b, c.selectors, n.e0, n.e1);
        if (n.e0 == c.e0 && n.e1 == c.e1) {
            break;
        }
        n.error = bc1_evaluate4(b, flags, n.e0, n.e1, n.selectors, c.error);
        // Evaluation may stop at the bound with n.selectors partly filled; such a result has an
        // error of at least c.error and is dropped here.
        if (n.error >= c.error) {
            break;
        }
        c = n;
    }
}

std::uint32_t endpoint_key(const Rgb565& e0, const Rgb565& e1)
{
    return static_cast<std::uint32_t>(pack_565(e0)) << 16 | pack_565(e1);
}

// Tries ways of dividing the pixels, sorted along the current colour line, into four consecutive
// groups. Each division suggests a pair of endpoints by least squares, and scoring those decides
// whether they replace the best.
void cluster_fit(const Bc1BlockState& b, int orderings4, Bc1Candidate& best)
{
    const Bc1Tables& t = bc1_tables();
    const int passes = (b.flags & kBc1ClusterFitTwice) ? 2 : 1;
    const bool every = (b.flags & kBc1AllOrderings) != 0;
    const int tries = every ? kBc1OrderingCount4 : std::clamp(orderings4, 1, kBc1PriorityLength4);
    for (int pass = 0; pass < passes; ++pass) {
        // The group sizes of the best selectors tell which ordering the search starts from.
        // Selectors must be linear and 0-3, as they index counts directly.
        int counts[4] = {0, 0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            ++counts[best.selectors[i]];
        }
        int current = -1;
        for (int r = 0; r < 4; ++r) {
            // An ordering with all pixels in one group has its own table. The hash needs just
            // three counts because the four add up to 16.
            if (counts[r] == 16) {
                current = t.single4[r];
            }
        }
        if (current < 0) {
            current = t.hash4[bc1_hash_key4(counts[0], counts[1], counts[2])];
        }
        int sums[17][3];
        // Done once per pass, so the sums and the priority list belong to the endpoints the pass
        // began with, even after best changes inside the loop.
        bc1_sort_along(b, best.e0, best.e1, sums);
        const int* total = sums[16];
        bool improved = false;
        // Many orderings round to endpoints already scored in this pass; the same
        // endpoints always give the same error, so they cannot beat the best again.
        std::uint32_t seen[kBc1OrderingCount4 + 1];
        int seen_count = 0;
        // The starting endpoints are already scored; they use the extra slot of the array.
        seen[seen_count++] = endpoint_key(best.e0, best.e1);
        for (int n = 0; n < tries; ++n) {
            // An exhaustive search walks the orderings by index and ignores orderings4; otherwise
            // the list for the starting ordering names which to try and in what sequence.
            const int o = every ? n : kBc1PriorityList4[current][n];
            const std::uint8_t* k = kBc1Orderings4[o];
            Bc1Candidate c;
            // One group holding everything leaves the equations singular, so there are no usable
            // factors for it.
            if (k[0] == 16 || k[1] == 16 || k[2] == 16 || k[3] == 16) {
                average_match(b, c.e0, c.e1);
            } else {
                const int* s1 = sums[k[0]];
                const int* s2 = sums[k[0] + k[1]];
                const int* s3 = sums[k[0] + k[1] + k[2]];
                int x[3];
                int y[3];
                for (int ch = 0; ch < 3; ++ch) {
                    // Each prefix removes one count from the pixels before its boundary, leaving
                    // every pixel counted as often as its selector. With groups of 4, 4, 4, 4,
                    // pixels of the third group lie in s3 but not in s1 or s2 and count 3 - 1 = 2
                    // times.
                    y[ch] = 3 * total[ch] - s1[ch] - s2[ch] - s3[ch];
                    x[ch] = 3 * total[ch] - y[ch];
                }
                bc1_ordering_endpoints(t.floats4[o], x, y, c.e0, c.e1);
            }
            const std::uint32_t key = endpoint_key(c.e0, c.e1);
            if (std::find(seen, seen + seen_count, key) != seen + seen_count) {
                continue;
            }
            seen[seen_count++] = key;
            // Selectors come from the evaluation, not from the ordering, which served just to
            // propose endpoints. The best error as bound cuts hopeless candidates short.
            c.error = bc1_evaluate4(b, b.flags, c.e0, c.e1, c.selectors, best.error);
            if (c.error < best.error) {
                best = c;
                improved = true;
            }
        }
        // Without an improvement the next pass would start from the same endpoints and repeat the
        // same work.
        if (!improved) {
            break;
        }
    }
}

} // namespace

// Fills the whole state from 64 pixel bytes of any alignment, and takes the decoder flavour from
// the tables, which must already be built. The fixed selectors are kept by pointer and have to
// outlive the state.
void bc1_load_block(Bc1BlockState& b, const std::uint8_t* pixels, std::uint32_t flags,
                    const std::uint8_t* fixed)
{
    b.flags = flags;
    b.fixed_selectors = fixed;
    b.flavour = bc1_tables().flavour;
    const __m128i zero = _mm_setzero_si128();
    // Clears alpha, so it has no effect on the statistics and the fourth int of each pixel is
    // zero.
    const __m128i rgb = _mm_set1_epi32(0x00ffffff);
    const __m128i three = _mm_set1_epi8(3);
    // All 64 bytes are read into registers first: the byte input may alias the state, so
    // stores into it between reads would force reloads.
    __m128i row[4];
    for (int r = 0; r < 4; ++r) {
        row[r] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16 * r)), rgb);
    }
    __m128i lo = _mm_min_epu8(_mm_min_epu8(row[0], row[1]), _mm_min_epu8(row[2], row[3]));
    __m128i hi = _mm_max_epu8(_mm_max_epu8(row[0], row[1]), _mm_max_epu8(row[2], row[3]));
    // Folding by 8 and then 4 bytes reduces four pixels to one, leaving the per-channel extremes
    // in the lowest 32 bits.
    lo = _mm_min_epu8(lo, _mm_srli_si128(lo, 8));
    lo = _mm_min_epu8(lo, _mm_srli_si128(lo, 4));
    hi = _mm_max_epu8(hi, _mm_srli_si128(hi, 8));
    hi = _mm_max_epu8(hi, _mm_srli_si128(hi, 4));
    __m128i sum = zero;
    int grey_bits = 0x3333;
    int dark_bits = 0;
    for (int r = 0; r < 4; ++r) {
        const __m128i low16 = _mm_unpacklo_epi8(row[r], zero);
        const __m128i high16 = _mm_unpackhi_epi8(row[r], zero);
        // A 16-bit lane collects at most 8 * 255 = 2040 here and 4080 after the final fold, so it
        // cannot overflow.
        sum = _mm_add_epi16(sum, _mm_add_epi16(low16, high16));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.px[4 * r]), _mm_unpacklo_epi16(low16, zero));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.px[4 * r + 1]), _mm_unpackhi_epi16(low16, zero));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.px[4 * r + 2]), _mm_unpacklo_epi16(high16, zero));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.px[4 * r + 3]), _mm_unpackhi_epi16(high16, zero));
        // Grey: each pixel's R equals its G and its G its B.
        grey_bits &= _mm_movemask_epi8(_mm_cmpeq_epi8(row[r], _mm_srli_si128(row[r], 1)));
        // Dark: every channel at most 3 (the cleared fourth byte always is).
        const int dark = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(row[r], three), row[r]));
        for (int p = 0; p < 4; ++p) {
            if (((dark >> (4 * p)) & 15) == 15) {
                dark_bits |= 1 << (4 * r + p);
            }
        }
    }
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    // Planes: the bytes of the four rows sorted by channel.
    const __m128i t0 = _mm_unpacklo_epi8(row[0], row[1]);
    const __m128i t1 = _mm_unpackhi_epi8(row[0], row[1]);
    const __m128i t2 = _mm_unpacklo_epi8(row[2], row[3]);
    const __m128i t3 = _mm_unpackhi_epi8(row[2], row[3]);
    const __m128i u0 = _mm_unpacklo_epi8(t0, t1);
    const __m128i u1 = _mm_unpackhi_epi8(t0, t1);
    const __m128i u2 = _mm_unpacklo_epi8(t2, t3);
    const __m128i u3 = _mm_unpackhi_epi8(t2, t3);
    const __m128i rg_first = _mm_unpacklo_epi8(u0, u1);  // R of pixels 0-7, then their G
    const __m128i b_first = _mm_unpackhi_epi8(u0, u1);   // B of pixels 0-7, then zeros
    const __m128i rg_second = _mm_unpacklo_epi8(u2, u3); // the same for pixels 8-15
    const __m128i b_second = _mm_unpackhi_epi8(u2, u3);
    const __m128i plane8[3] = {_mm_unpacklo_epi64(rg_first, rg_second),
                               _mm_unpackhi_epi64(rg_first, rg_second),
                               _mm_unpacklo_epi64(b_first, b_second)};
    for (int ch = 0; ch < 3; ++ch) {
        _mm_store_si128(reinterpret_cast<__m128i*>(b.planes[ch]), _mm_unpacklo_epi8(plane8[ch], zero));
        _mm_store_si128(reinterpret_cast<__m128i*>(b.planes[ch] + 8), _mm_unpackhi_epi8(plane8[ch], zero));
    }
    for (int i = 0; i < 16; ++i) {
        b.dark[i] = ((dark_bits >> i) & 1) != 0;
    }
    b.grey = (grey_bits & 0x3333) == 0x3333;
    b.any_dark = dark_bits != 0;
    const auto lo_word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(lo));
    const auto hi_word = static_cast<std::uint32_t>(_mm_cvtsi128_si32(hi));
    alignas(16) std::uint16_t sums[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
    for (int ch = 0; ch < 3; ++ch) {
        const int total = sums[ch];
        b.sum[ch] = total;
        b.min[ch] = static_cast<int>((lo_word >> (8 * ch)) & 255);
        b.max[ch] = static_cast<int>((hi_word >> (8 * ch)) & 255);
        // Rounds to the nearest whole number, halves upwards: a total of 104 (mean 6.5) gives 112
        // >> 4 = 7.
        b.average[ch] = (total + 8) >> 4;
    }
}

// Grey blocks bypass the flags because their colours already lie on one line. Otherwise the first
// matching flag wins in the order tested, so setting two of them does not combine the methods.
void bc1_initial_endpoints(const Bc1BlockState& b, std::uint32_t flags, Rgb565& e0, Rgb565& e1)
{
    if (b.grey) {
        // In a grey block the red range speaks for all three channels. Levels at most one apart
        // get a single endpoint colour.
        if (b.max[0] - b.min[0] < 2) {
            e0 = e1 = bc1_quantise(b.px[0][0], b.px[0][1], b.px[0][2]);
        } else {
            e0 = bc1_quantise(b.min[0], b.min[1], b.min[2]);
            e1 = bc1_quantise(b.max[0], b.max[1], b.max[2]);
        }
    } else if (flags & kBc1InsetInteger) {
        inset_integer_endpoints(b, e0, e1);
    } else if (flags & kBc1WidestChannel) {
        widest_channel_endpoints(b, e0, e1);
    } else if (flags & kBc1InsetFloat) {
        inset_float_endpoints(b, e0, e1);
    } else {
        principal_axis_endpoints(b, flags, e0, e1);
    }
}

Rgb565 bc1_quantise(int r, int g, int b)
{
    auto q = [](int v, int top) {
        // Rounded v * top / 255 without a division: 128 with top 31 gives t = 4096, then 4112 >> 8
        // = 16, where the exact quotient is about 15.56.
        const int t = v * top + 128;
        return (t + (t >> 8)) >> 8;
    };
    return {q(r, 31), q(g, 63), q(b, 31)};
}

Rgb565 bc1_round_threshold(float r, float g, float b)
{
    return round_threshold_lanes(_mm_setr_ps(r, g, b, 0.0f));
}

bool bc1_solve_endpoints(int a, int bb, int c, const int x[3], const int y[3], float scale, Rgb565& e0,
                         Rgb565& e1)
{
    // Cramer's rule for a * e0 + bb * e1 = scale * x and bb * e0 + c * e1 = scale * y. When it
    // returns false, e0 and e1 are untouched and the caller must supply its own.
    const float det =
        static_cast<float>(a) * static_cast<float>(c) - static_cast<float>(bb) * static_cast<float>(bb);
    if (std::fabs(det) < 1e-8f) {
        return false;
    }
    const __m128 k = _mm_set1_ps(scale / det);
    const __m128i n0 = _mm_setr_epi32(c * x[0] - bb * y[0], c * x[1] - bb * y[1], c * x[2] - bb * y[2], 0);
    const __m128i n1 = _mm_setr_epi32(a * y[0] - bb * x[0], a * y[1] - bb * x[1], a * y[2] - bb * x[2], 0);
    e0 = round_threshold_lanes(_mm_mul_ps(k, _mm_cvtepi32_ps(n0)));
    e1 = round_threshold_lanes(_mm_mul_ps(k, _mm_cvtepi32_ps(n1)));
    return true;
}

void bc1_ordering_endpoints(const float* f, const int x[3], const int y[3], Rgb565& e0, Rgb565& e1)
{
    const __m128 fx = _mm_cvtepi32_ps(_mm_setr_epi32(x[0], x[1], x[2], 0));
    const __m128 fy = _mm_cvtepi32_ps(_mm_setr_epi32(y[0], y[1], y[2], 0));
    const __m128 f0 = _mm_set1_ps(f[0]);
    const __m128 f1 = _mm_set1_ps(f[1]);
    const __m128 f2 = _mm_set1_ps(f[2]);
    // The same solution as bc1_solve_endpoints, with f[0], f[1] and f[2] in the places of a, -bb
    // and c times scale / det, so no determinant is needed per block.
    e0 = round_threshold_lanes(_mm_add_ps(_mm_mul_ps(f2, fx), _mm_mul_ps(f1, fy)));
    e1 = round_threshold_lanes(_mm_add_ps(_mm_mul_ps(f0, fy), _mm_mul_ps(f1, fx)));
}

// Chooses selectors for a pair of endpoints and adds up the error. A return value at or above
// bound may be a partial sum with sel incomplete, so callers may use the selectors only if the
// result is below it.
std::uint32_t bc1_evaluate4(const Bc1BlockState& b, std::uint32_t flags, const Rgb565& e0, const Rgb565& e1,
                            std::uint8_t* sel, std::uint32_t bound)
{
    Rgb8 pal[4];
    bc1_four_color_palette(e0, e1, b.flavour, pal);
    std::uint32_t total = 0;
    // Fixed selectors take precedence over the search flags; the endpoints are scored with what
    // the caller prescribed.
    if (b.fixed_selectors) {
        for (int i = 0; i < 16; ++i) {
            sel[i] = b.fixed_selectors[i];
            total += bc1_distance(b.px[i], pal[sel[i] & 3]);
            if (total >= bound) {
                return total;
            }
        }
        return total;
    }
    if (flags & kBc1TryAllEntries) {
        for (int i = 0; i < 16; ++i) {
            std::uint32_t best = bc1_distance(b.px[i], pal[0]);
            int chosen = 0;
            for (int e = 1; e < 4 && best != 0; ++e) {
                const std::uint32_t err = bc1_distance(b.px[i], pal[e]);
                // On a tie entry 3 is preferred: errors 9, 4, 4, 4 choose entry 1 first and end
                // with 3. An exact match stops the loop before that.
                if (err < best || (e == 3 && err == best)) {
                    best = err;
                    chosen = e;
                }
            }
            sel[i] = static_cast<std::uint8_t>(chosen);
            total += best;
            if (total >= bound) {
                return total;
            }
        }
        return total;
    }
    if (flags & kBc1FastThresholds) {
        threshold_selectors(b, pal, sel);
        for (int i = 0; i < 16; ++i) {
            total += bc1_distance(b.px[i], pal[sel[i]]);
            if (total >= bound) {
                return total;
            }
        }
        return total;
    }
    const int d[3] = {pal[3][0] - pal[0][0], pal[3][1] - pal[0][1], pal[3][2] - pal[0][2]};
    // The small addend keeps the division finite when both ends coincide; each projection is then
    // 0 and c is clamped to 1.
    const float scale = 4.0f / (static_cast<float>(dot3(d, d)) + 1.25e-6f);
    for (int i = 0; i < 16; ++i) {
        const int* p = b.px[i];
        const int rel[3] = {p[0] - pal[0][0], p[1] - pal[0][1], p[2] - pal[0][2]};
        // Narrows the choice to two neighbours, c - 1 and c. A pixel 0.4 of the way along gives
        // 1.6 + 0.5, so c = 2 and entries 1 and 2 are compared; one at 0.3 gives c = 1 and
        // compares 0 and 1.
        int c = static_cast<int>(static_cast<float>(dot3(rel, d)) * scale + 0.5f);
        c = std::clamp(c, 1, 3);
        const std::uint32_t lo = bc1_distance(p, pal[c - 1]);
        const std::uint32_t hi = bc1_distance(p, pal[c]);
        // Ties resolve as in threshold_selectors: downwards between entries 0 and 1, upwards
        // elsewhere.
        if (lo < hi || (lo == hi && c < 2)) {
            sel[i] = static_cast<std::uint8_t>(c - 1);
            total += lo;
        } else {
            sel[i] = static_cast<std::uint8_t>(c);
            total += hi;
        }
        if (total >= bound) {
            return total;
        }
    }
    return total;
}

void bc1_sort_along(const Bc1BlockState& b, const Rgb565& e0, const Rgb565& e1, int sums[17][3])
{
    const Rgb8 x0 = expand_565(e0);
    const Rgb8 x1 = expand_565(e1);
    const int d[3] = {x1[0] - x0[0], x1[1] - x0[1], x1[2] - x0[2]};
    std::uint32_t keys[16];
    for (int i = 0; i < 16; ++i) {
        // The offset makes every projection positive, so unsigned sorting keeps the signed order;
        // dots stay within 195075 either way. The index in the low four bits identifies the pixel
        // and settles ties by position.
        keys[i] =
            (static_cast<std::uint32_t>(dot3(b.px[i], d) + (1 << 24)) << 4) | static_cast<std::uint32_t>(i);
    }
    std::sort(keys, keys + 16);
    sums[0][0] = sums[0][1] = sums[0][2] = 0;
    for (int n = 0; n < 16; ++n) {
        const int* p = b.px[keys[n] & 15];
        for (int ch = 0; ch < 3; ++ch) {
            // sums[n] is the colour total of the first n sorted pixels, so any run of them costs
            // one subtraction and sums[16] is the whole block.
            sums[n + 1][ch] = sums[n][ch] + p[ch];
        }
    }
}

void bc1_encode_block_flags(std::uint8_t* dst, const std::uint8_t* pixels, std::uint32_t flags,
                            int orderings4, int orderings3, const std::uint8_t* fixed_selectors)
{
    Bc1BlockState b;
    bc1_load_block(b, pixels, flags, fixed_selectors);
    if (b.min[0] == b.max[0] && b.min[1] == b.max[1] && b.min[2] == b.max[2]) {
        // The three-colour match gets the first try if allowed; when it reports false, the
        // four-colour match is written.
        if ((flags & (kBc1BlackForDark | kBc1ThreeColor)) && bc1_solid_three_color(b, dst)) {
            return;
        }
        solid_four_color(b, dst);
        return;
    }
    // The option for black counts as a reason for the full search just when the block has a dark
    // pixel to use it on.
    const bool full = (flags & (kBc1ClusterFit | kBc1ThreeColor | kBc1TryAllEntries | kPerturbMask)) != 0 ||
                      (b.any_dark && (flags & kBc1BlackForDark));
    Bc1Candidate best;
    if (!full) {
        fast_search(b, best);
        pack_four_color(best, dst);
        return;
    }
    Rgb565 initial0{};
    Rgb565 initial1{};
    const int variants = (flags & kBc1TwoVariants) ? 2 : 1;
    for (int v = 0; v < variants; ++v) {
        // The second variant starts from the inset box. kBc1WidestChannel must be cleared because
        // bc1_initial_endpoints tests it before kBc1InsetFloat.
        const std::uint32_t vflags = v == 0 ? flags : ((flags & ~kBc1WidestChannel) | kBc1InsetFloat);
        Bc1Candidate c;
        bc1_initial_endpoints(b, vflags, c.e0, c.e1);
        const Rgb565 start0 = c.e0;
        const Rgb565 start1 = c.e1;
        // Scored without a bound because the refits below start from these selectors and need all
        // 16.
        c.error = bc1_evaluate4(b, vflags, c.e0, c.e1, c.selectors, kBc1NoBound);
        least_squares_passes(b, vflags, c);
        // On equal errors the later variant wins. The endpoints from before the refits are kept
        // with it, as the three-colour attempt is given those as well as the refined candidate.
        if (c.error <= best.error) {
            best = c;
            initial0 = start0;
            initial1 = start1;
        }
    }
    // Cluster fit has to come before the three-colour stages: it reads best.selectors as linear,
    // while three-colour ones use 2 for the midpoint and 3 for black.
    if (flags & kBc1ClusterFit) {
        cluster_fit(b, orderings4, best);
    }
    if (flags & kBc1ThreeColor) {
        bc1_three_color_attempt(b, orderings3, initial0, initial1, best);
    }
    if ((flags & kBc1BlackForDark) && b.any_dark) {
        bc1_black_for_dark(b, best);
    }
    if ((flags >> kBc1PerturbShift) != 0) {
        bc1_perturb(b, best);
    }
    // Selector numbers mean different things in the two modes, so the packer must match the
    // candidate's flag.
    if (best.three_color) {
        bc1_pack_three_color(best, dst);
    } else {
        pack_four_color(best, dst);
    }
}

void bc1_encode_block(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels,
                      bool allow_three_color, bool use_black, const std::uint8_t* fixed_selectors)
{
    // One quality level; options tells whether the caller's three-colour and black choices are
    // honoured, which levels 0-4 ignore.
    struct Level {
        std::uint32_t flags;
        int orderings4;
        int orderings3;
        bool options;
    };
    // The flags are sums of the kBc1 bits: 0x8004906 is cluster fit, a second pass, all entries,
    // six power steps and two variants, with 32 in the perturbation field. The last row sets
    // kBc1AllOrderings, so its four-colour count of 32 has no effect.
    static constexpr Level kLevels[20] = {
        {0x8000, 1, 1, false},       {0x200, 1, 1, false},       {0, 1, 1, false},
        {0x4, 1, 1, false},          {0x904, 1, 1, false},       {0x84, 1, 1, true},
        {0x86, 1, 1, true},          {0x86, 4, 1, true},         {0x86, 8, 1, true},
        {0x6, 11, 3, true},          {0x6, 20, 8, true},         {0x6, 28, 16, true},
        {0x6, 32, 32, true},         {0x5004906, 32, 32, true},  {0x8004906, 32, 32, true},
        {0x8004906, 56, 32, true},   {0x40004906, 80, 32, true}, {0x40004906, 128, 32, true},
        {0x40004926, 128, 32, true}, {0x40006926, 32, 32, true},
    };
    const Level& l = kLevels[level < 20 ? level : 5];
    std::uint32_t flags = l.flags;
    if (l.options) {
        flags |= (allow_three_color ? kBc1ThreeColor : 0) | (use_black ? kBc1BlackForDark : 0);
    }
    bc1_encode_block_flags(dst, pixels, flags, l.orderings4, l.orderings3, fixed_selectors);
}

void bc1_power_axis(const int cov[6], const int range[3], int steps, float v[3])
{
    float c[6];
    for (int i = 0; i < 6; ++i) {
        c[i] = static_cast<float>(cov[i]) / 255.0f;
    }
    // Starts from the box diagonal, with red and green signed by their covariance with blue, which
    // is already close to the main direction for elongated blocks.
    v[0] = static_cast<float>(cov[2] < 0 ? -range[0] : range[0]);
    v[1] = static_cast<float>(cov[4] < 0 ? -range[1] : range[1]);
    v[2] = static_cast<float>(range[2]);
    for (int s = 0; s < steps; ++s) {
        // One multiplication by the symmetric matrix stored as rr, rg, rb, gg, gb, bb. The vector
        // is not normalised: even six steps stay within float range for 8-bit pixels, and the
        // caller divides by the largest component.
        const float x = v[0] * c[0] + v[1] * c[1] + v[2] * c[2];
        const float y = v[0] * c[1] + v[1] * c[3] + v[2] * c[4];
        const float z = v[0] * c[2] + v[1] * c[4] + v[2] * c[5];
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }
}
