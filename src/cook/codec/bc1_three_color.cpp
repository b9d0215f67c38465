#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_search.h"
#include "cook/codec/bc1_static_tables.h"
#include "cook/codec/bc1_tables.h"

#include <algorithm>
#include <cmath>

namespace {

void half_match(const Rgb8& colour, Rgb565& e0, Rgb565& e1)
{
    const Bc1Tables& t = bc1_tables();
    e0 = {t.half5[colour[0]].first, t.half6[colour[1]].first, t.half5[colour[2]].first};
    e1 = {t.half5[colour[0]].second, t.half6[colour[1]].second, t.half5[colour[2]].second};
}

// Three-colour least squares over the pixels not sent to black (and, with skip_dark, not
// dark); falls back to the one-half match of the given colour when the system is singular.
void fit3(const Bc1BlockState& b, const std::uint8_t* sel, bool skip_dark, const Rgb8& fallback, Rgb565& e0,
          Rgb565& e1)
{
    static constexpr int kWeight[3] = {0, 2, 1};
    int a = 0;
    int bb = 0;
    int c = 0;
    int x[3] = {0, 0, 0};
    int y[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        if (sel[i] == 3 || (skip_dark && b.dark[i])) {
            continue;
        }
        const int w = kWeight[sel[i]];
        a += (2 - w) * (2 - w);
        bb += w * (2 - w);
        c += w * w;
        for (int ch = 0; ch < 3; ++ch) {
            x[ch] += (2 - w) * b.px[i][ch];
            y[ch] += w * b.px[i][ch];
        }
    }
    if (!bc1_solve_endpoints(a, bb, c, x, y, 2.0f / 255.0f, e0, e1)) {
        half_match(fallback, e0, e1);
    }
}

void refine3(const Bc1BlockState& b, bool skip_dark, bool black, const Rgb8& fallback, Bc1Candidate& c)
{
    const int accepts = (b.flags & kBc1SecondPass) ? 2 : 1;
    for (int n = 0; n < accepts; ++n) {
        Bc1Candidate next;
        next.three_color = true;
        fit3(b, c.selectors, skip_dark, fallback, next.e0, next.e1);
        if (next.e0 == c.e0 && next.e1 == c.e1) {
            return;
        }
        next.error = bc1_evaluate3(b, next.e0, next.e1, black, next.selectors, c.error);
        if (next.error >= c.error) {
            return;
        }
        c = next;
    }
}

void cluster_fit3(const Bc1BlockState& b, int orderings3, Bc1Candidate& c)
{
    const Bc1Tables& t = bc1_tables();
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        ++counts[c.selectors[i]];
    }
    int current = -1;
    for (int r = 0; r < 3; ++r) {
        if (counts[r] == 16) {
            current = t.single3[r];
        }
    }
    if (current < 0) {
        current = t.hash3[bc1_hash_key3(counts[0], counts[1])];
    }
    int sums[17][3];
    bc1_sort_along(b, c.e0, c.e1, sums);
    const int* total = sums[16];
    const bool every = (b.flags & kBc1AllOrderings) != 0;
    const int tries = every ? kBc1OrderingCount3 : std::min(orderings3, kBc1PriorityLength3);
    for (int n = 0; n < tries; ++n) {
        const int o = every ? n : kBc1PriorityList3[current][n];
        const std::uint8_t* k = kBc1Orderings3[o];
        Bc1Candidate next;
        next.three_color = true;
        if (k[0] == 16 || k[1] == 16 || k[2] == 16) {
            half_match(b.average, next.e0, next.e1);
        } else {
            const int* s0 = sums[k[0]];
            const int* s2 = sums[k[0] + k[2]];
            int x[3];
            int y[3];
            for (int ch = 0; ch < 3; ++ch) {
                y[ch] = 2 * total[ch] - s0[ch] - s2[ch];
                x[ch] = 2 * total[ch] - y[ch];
            }
            bc1_ordering_endpoints(t.floats3[o], x, y, next.e0, next.e1);
        }
        next.error = bc1_evaluate3(b, next.e0, next.e1, false, next.selectors, kBc1NoBound);
        if (next.error < c.error) {
            c = next;
        }
    }
}

} // namespace

std::uint32_t bc1_evaluate3(const Bc1BlockState& b, const Rgb565& e0, const Rgb565& e1, bool black,
                            std::uint8_t* sel, std::uint32_t bound)
{
    const Rgb8 pal[4] = {expand_565(e0), expand_565(e1), bc1_midpoint(e0, e1, b.flavour), {0, 0, 0}};
    std::uint32_t total = 0;
    for (int i = 0; i < 16; ++i) {
        const int* p = b.px[i];
        std::uint32_t err = 0;
        if (b.fixed_selectors) {
            sel[i] = b.fixed_selectors[i] & 3;
            err = bc1_distance(p, pal[sel[i]]);
        } else {
            int chosen = 0;
            err = bc1_distance(p, pal[0]);
            const std::uint32_t e1err = bc1_distance(p, pal[1]);
            if (e1err < err) {
                chosen = 1;
                err = e1err;
            }
            const std::uint32_t mid = bc1_distance(p, pal[2]);
            if (mid < err) {
                chosen = 2;
                err = mid;
            }
            if (black) {
                const std::uint32_t dark = bc1_distance(p, pal[3]);
                if (dark < err) {
                    chosen = 3;
                    err = dark;
                }
            }
            sel[i] = static_cast<std::uint8_t>(chosen);
        }
        total += err;
        if (total >= bound) {
            return total;
        }
    }
    return total;
}

void bc1_three_color_attempt(const Bc1BlockState& b, int orderings3, const Rgb565& initial0,
                             const Rgb565& initial1, Bc1Candidate& best)
{
    if (b.fixed_selectors) {
        for (int i = 0; i < 16; ++i) {
            if (b.fixed_selectors[i] == 3) {
                return;
            }
        }
    }
    Bc1Candidate c;
    c.three_color = true;
    c.e0 = initial0;
    c.e1 = initial1;
    c.error = bc1_evaluate3(b, c.e0, c.e1, false, c.selectors, kBc1NoBound);
    if (c.error != 0) {
        refine3(b, false, false, b.average, c);
        if ((b.flags & kBc1ClusterFit) && orderings3 > 0) {
            cluster_fit3(b, orderings3, c);
        }
    }
    if (c.error < best.error) {
        best = c;
    }
}

void bc1_black_for_dark(const Bc1BlockState& b, Bc1Candidate& best)
{
    int n = 0;
    int sum[3] = {0, 0, 0};
    int lo[3] = {255, 255, 255};
    int hi[3] = {0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        if (b.dark[i]) {
            continue;
        }
        ++n;
        for (int ch = 0; ch < 3; ++ch) {
            sum[ch] += b.px[i][ch];
            lo[ch] = std::min(lo[ch], b.px[i][ch]);
            hi[ch] = std::max(hi[ch], b.px[i][ch]);
        }
    }
    if (n == 0) {
        return;
    }
    Rgb8 mean{};
    for (int ch = 0; ch < 3; ++ch) {
        mean[ch] = (sum[ch] + n / 2) / n;
    }
    int cov[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        if (b.dark[i]) {
            continue;
        }
        const int r = b.px[i][0] - mean[0];
        const int g = b.px[i][1] - mean[1];
        const int bl = b.px[i][2] - mean[2];
        cov[0] += r * r;
        cov[1] += r * g;
        cov[2] += r * bl;
        cov[3] += g * g;
        cov[4] += g * bl;
        cov[5] += bl * bl;
    }
    const int range[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    float v[3];
    bc1_power_axis(cov, range, 4, v);
    const float m = std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
    int axis[3] = {306, 601, 117};
    if (m >= 2.0f) {
        for (int ch = 0; ch < 3; ++ch) {
            axis[ch] = static_cast<int>(v[ch] * 1024.0f / m);
        }
    }
    int lo_i = -1;
    int hi_i = -1;
    int lo_p = 0;
    int hi_p = 0;
    for (int i = 0; i < 16; ++i) {
        if (b.dark[i]) {
            continue;
        }
        const int p = b.px[i][0] * axis[0] + b.px[i][1] * axis[1] + b.px[i][2] * axis[2];
        if (lo_i < 0 || p < lo_p) {
            lo_i = i;
            lo_p = p;
        }
        if (hi_i < 0 || p > hi_p) {
            hi_i = i;
            hi_p = p;
        }
    }
    Bc1Candidate cand;
    cand.three_color = true;
    cand.e0 = bc1_quantise(b.px[lo_i][0], b.px[lo_i][1], b.px[lo_i][2]);
    cand.e1 = bc1_quantise(b.px[hi_i][0], b.px[hi_i][1], b.px[hi_i][2]);
    cand.error = bc1_evaluate3(b, cand.e0, cand.e1, true, cand.selectors, kBc1NoBound);
    if (cand.error != 0) {
        refine3(b, true, true, mean, cand);
    }
    if (cand.error < best.error) {
        best = cand;
    }
}

void bc1_perturb(const Bc1BlockState& b, Bc1Candidate& best)
{
    if (best.error == 0) {
        return;
    }
    const int steps = static_cast<int>(b.flags >> kBc1PerturbShift);
    const bool black = b.any_dark && (b.flags & kBc1BlackForDark);
    int last = -1;
    int last_accepted = 0;
    for (int k = 0; k < steps; ++k) {
        if ((k & 31) == last) {
            continue;
        }
        const Bc1PerturbStep& step = kBc1PerturbSteps[k & 15];
        Bc1Candidate c = best;
        Rgb565& e = (k & 16) ? c.e0 : c.e1;
        e[0] = std::clamp(e[0] + step.dr, 0, 31);
        e[1] = std::clamp(e[1] + step.dg, 0, 63);
        e[2] = std::clamp(e[2] + step.db, 0, 31);
        if (best.three_color) {
            c.error = bc1_evaluate3(b, c.e0, c.e1, black, c.selectors, best.error);
        } else {
            c.error = bc1_evaluate4(b, b.flags, c.e0, c.e1, c.selectors, best.error);
        }
        if (c.error < best.error) {
            best = c;
            last = step.inverse + (k & 16);
            last_accepted = k;
        } else if (k - last_accepted > 32) {
            break;
        }
    }
}

bool bc1_solid_three_color(const Bc1BlockState& b, std::uint8_t* dst)
{
    const Bc1Tables& t = bc1_tables();
    const int r = b.px[0][0];
    const int g = b.px[0][1];
    const int bl = b.px[0][2];
    const int half = t.half5[r].error + t.half6[g].error + t.half5[bl].error;
    const int third = t.third5[r].error + t.third6[g].error + t.third5[bl].error;
    if (half >= third) {
        return false;
    }
    const std::uint16_t a = pack_565({t.half5[r].first, t.half6[g].first, t.half5[bl].first});
    const std::uint16_t c = pack_565({t.half5[r].second, t.half6[g].second, t.half5[bl].second});
    const std::uint16_t c0 = std::min(a, c);
    const std::uint16_t c1 = std::max(a, c);
    const std::uint32_t codes = 0xaaaaaaaau;
    bc1_write_block(dst, c0, c1, codes);
    return true;
}

void bc1_pack_three_color(const Bc1Candidate& c, std::uint8_t* dst)
{
    std::uint16_t c0 = pack_565(c.e0);
    std::uint16_t c1 = pack_565(c.e1);
    const bool swap = c1 < c0;
    if (swap) {
        std::swap(c0, c1);
    }
    std::uint32_t codes = 0;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t s = c.selectors[i];
        if (swap && s < 2) {
            s ^= 1;
        }
        codes |= s << (2 * i);
    }
    bc1_write_block(dst, c0, c1, codes);
}
