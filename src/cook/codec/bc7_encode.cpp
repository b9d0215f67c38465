#include "cook/codec/bc7_block.h"
#include "cook/codec/bc7_mode_info.h"
#include "cook/codec/bc7_standard_tables.h"
#include "cook/codec/bc7_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

constexpr std::uint64_t kNoError = std::numeric_limits<std::uint64_t>::max();

// The order the partition estimate tries the 64 two-subset partitions in.
constexpr std::uint8_t kTrialOrder[64] = {0,  13, 1,  2,  15, 14, 10, 16, 3,  23, 26, 6,  7,  21, 19, 29,
                                          8,  4,  9,  20, 5,  31, 22, 17, 18, 11, 12, 30, 24, 25, 28, 27,
                                          32, 33, 34, 45, 46, 51, 49, 50, 48, 38, 39, 37, 53, 52, 54, 36,
                                          57, 58, 55, 41, 40, 42, 43, 59, 44, 56, 47, 35, 60, 63, 62, 61};

constexpr std::uint32_t bits_of(std::initializer_list<int> best)
{
    std::uint32_t m = 0;
    for (int b : best) {
        m |= 1u << (b + 1);
    }
    return m;
}

// Per partition id 0-34: the partitions that, as the best of the first 14 positions,
// let it be tried at positions 14-34 (bit b + 1 for partition b).
constexpr std::uint32_t kAll = 0xffffffffu;
constexpr std::uint32_t kPrefilter[35] = {
    kAll,
    kAll,
    kAll,
    kAll,
    kAll, // 4
    bits_of({0, 1, 7}),
    kAll,
    kAll,
    kAll, // 8
    bits_of({1, 7, 15}),
    kAll,
    kAll, // 11
    bits_of({7, 13, 15}),
    kAll,
    kAll,
    kAll,
    kAll,
    kAll, // 17
    bits_of({13, 14}),
    bits_of({13, 15, 21}),
    bits_of({13, 16, 23}),
    kAll,
    kAll, // 22
    kAll,
    kAll, // 24
    bits_of({0, 1, 14, 16, 23}),
    kAll,
    kAll, // 27
    kAll, // 28
    kAll, // 29
    bits_of({13, 14, 15, 16}),
    kAll, // 31
    kAll, // 32
    bits_of({0, 1, 2, 3, 23, 26}),
    bits_of({10, 13, 14, 15, 16, 26}),
};

// Least-squares weights per index: w^2, w(1 - w), (1 - w)^2 and w, with w = weight / 64.
struct LeastSquaresRow {
    float ww;
    float w1w;
    float w1w1;
    float w;
};

template <int N>
constexpr std::array<LeastSquaresRow, N> ls_table(const int (&weights)[N])
{
    std::array<LeastSquaresRow, N> t{};
    for (int k = 0; k < N; ++k) {
        const float w = static_cast<float>(weights[k]) / 64.0f;
        t[k] = {w * w, w * (1.0f - w), (1.0f - w) * (1.0f - w), w};
    }
    return t;
}

constexpr auto kLs2 = ls_table(kBc7Weights2);
constexpr auto kLs3 = ls_table(kBc7Weights3);
constexpr auto kLs4 = ls_table(kBc7Weights4);

struct SubsetJob {
    int mode = 6;
    int count = 0;
    int px[16][4] = {};
    int n = 16;
    const int* weights = kBc7Weights4;
    const LeastSquaresRow* ls = kLs4.data();
    int bits = 7;
    int w[4] = {1, 1, 1, 1};
    bool has_alpha = true;
    bool has_pbits = true;
    bool shared_pbit = false;
    bool perceptual = false;
    const Bc7Settings* settings = nullptr;
    const std::uint8_t* fixed = nullptr;
};

struct SubsetResult {
    std::uint64_t error = kNoError;
    int e0[4] = {};
    int e1[4] = {};
    int p0 = 0;
    int p1 = 0;
    std::uint8_t sel[16] = {};
};

std::uint64_t round_scaled(std::uint64_t e, float f)
{
    if (e == kNoError) {
        return kNoError;
    }
    return static_cast<std::uint64_t>(static_cast<double>(e) * static_cast<double>(f) + 0.5);
}

std::uint64_t colour_error(const SubsetJob& j, const int* c, const int* p)
{
    std::uint64_t e = 0;
    if (j.perceptual) {
        const int yc = 109 * c[0] + 366 * c[1] + 37 * c[2];
        const int yp = 109 * p[0] + 366 * p[1] + 37 * p[2];
        const std::int64_t dy = (yc - yp) >> 8;
        const std::int64_t dcr = ((512 * c[0] - yc) - (512 * p[0] - yp)) >> 8;
        const std::int64_t dcb = ((512 * c[2] - yc) - (512 * p[2] - yp)) >> 8;
        e = static_cast<std::uint64_t>(j.w[0] * dy * dy + j.w[1] * dcr * dcr + j.w[2] * dcb * dcb);
    } else {
        for (int ch = 0; ch < 3; ++ch) {
            const std::int64_t d = c[ch] - p[ch];
            e += static_cast<std::uint64_t>(j.w[ch] * d * d);
        }
    }
    if (j.has_alpha) {
        const std::int64_t d = c[3] - p[3];
        e += static_cast<std::uint64_t>(j.w[3] * d * d);
    }
    return e;
}

// Stored value and p-bit to 8 bits.
int expand(const SubsetJob& j, int q, int p)
{
    const int total = j.bits + (j.has_pbits ? 1 : 0);
    const int x = j.has_pbits ? ((q << 1) | p) : q;
    return total >= 8 ? x : (x << (8 - total)) | (x >> (2 * total - 8));
}

void palette_of(const SubsetJob& j, const int* e0, const int* e1, int p0, int p1, int pal[16][4])
{
    int x0[4];
    int x1[4];
    for (int ch = 0; ch < 4; ++ch) {
        x0[ch] = expand(j, e0[ch], p0);
        x1[ch] = expand(j, e1[ch], p1);
    }
    for (int k = 0; k < j.n; ++k) {
        const int w = j.weights[k];
        for (int ch = 0; ch < 4; ++ch) {
            pal[k][ch] = (x0[ch] * (64 - w) + x1[ch] * w + 32) >> 6;
        }
    }
}

std::uint64_t evaluate(const SubsetJob& j, const int* e0, const int* e1, int p0, int p1, std::uint8_t* sel,
                       std::uint64_t bound)
{
    int pal[16][4];
    palette_of(j, e0, e1, p0, p1, pal);
    std::uint64_t total = 0;
    const int channels = j.has_alpha ? 4 : 3;
    int d[4] = {0, 0, 0, 0};
    float scale = 0.0f;
    if (!j.fixed && !j.perceptual) {
        int dd = 0;
        for (int ch = 0; ch < channels; ++ch) {
            d[ch] = pal[j.n - 1][ch] - pal[0][ch];
            dd += d[ch] * d[ch];
        }
        scale = static_cast<float>(j.n) / (static_cast<float>(dd) + 1.25e-6f);
    }
    for (int i = 0; i < j.count; ++i) {
        const int* p = j.px[i];
        int chosen = 0;
        std::uint64_t err = 0;
        if (j.fixed) {
            chosen = std::min<int>(j.fixed[i], j.n - 1);
            err = colour_error(j, pal[chosen], p);
        } else if (j.perceptual) {
            err = kNoError;
            for (int k = 0; k < j.n; ++k) {
                const std::uint64_t e = colour_error(j, pal[k], p);
                if (e < err) {
                    err = e;
                    chosen = k;
                }
            }
        } else {
            int dot = 0;
            for (int ch = 0; ch < channels; ++ch) {
                dot += (p[ch] - pal[0][ch]) * d[ch];
            }
            const int c = static_cast<int>(static_cast<float>(dot) * scale + 0.5f);
            const int m = c > 0 ? std::min(c, j.n - 1) : 1;
            const std::uint64_t lo = colour_error(j, pal[m - 1], p);
            const std::uint64_t hi = colour_error(j, pal[m], p);
            chosen = lo < hi ? m - 1 : m;
            err = lo < hi ? lo : hi;
        }
        sel[i] = static_cast<std::uint8_t>(chosen);
        total += err;
        if (total >= bound) {
            return total;
        }
    }
    return total;
}

// One channel rounded to its stored value with a p-bit appended ("full" value).
int round_with_pbit(const SubsetJob& j, float v, int p)
{
    const Bc7Tables& t = bc7_tables();
    int full = 0;
    if (j.mode == 7) {
        const int q = static_cast<int>(v * 31.0f);
        full = 2 * q + p + (v > t.t5[q][p] ? 2 : 0);
    } else if (j.mode == 1) {
        const int q = static_cast<int>(v * 63.0f);
        full = 2 * q + p + (v > t.t6[q][p] ? 2 : 0);
    } else {
        const float top = static_cast<float>((1 << (j.bits + 1)) - 1);
        full = (static_cast<int>((v * top - static_cast<float>(p)) * 0.5f + 0.5f) << 1) | p;
    }
    return std::clamp(full, p, (1 << (j.bits + 1)) - 2 + p);
}

int round_plain(const SubsetJob& j, float v)
{
    if (j.mode == 5) {
        int q = static_cast<int>(v * 127.0f);
        q += v > bc7_tables().t7[q] ? 1 : 0;
        return std::clamp(q, 0, 127);
    }
    const float top = static_cast<float>((1 << j.bits) - 1);
    return static_cast<int>(std::lround(v * top));
}

float expanded_full(const SubsetJob& j, int full)
{
    return static_cast<float>(expand(j, full >> 1, full & 1));
}

// Quantises two float endpoints (0-1) and keeps them when they beat the best result.
std::uint64_t quantise_and_evaluate(const SubsetJob& j, const float* in0, const float* in1,
                                    SubsetResult& best)
{
    float v0[4];
    float v1[4];
    for (int ch = 0; ch < 4; ++ch) {
        v0[ch] = std::clamp(in0[ch], 0.0f, 1.0f);
        v1[ch] = std::clamp(in1[ch], 0.0f, 1.0f);
    }
    const int channels = j.has_alpha ? 4 : 3;
    const Bc7Settings& s = *j.settings;
    SubsetResult c;
    if (!j.has_pbits) {
        for (int ch = 0; ch < 4; ++ch) {
            c.e0[ch] = round_plain(j, v0[ch]);
            c.e1[ch] = round_plain(j, v1[ch]);
        }
    } else if (j.shared_pbit) {
        int p = 0;
        if (s.mode1_table) {
            for (int ch = 0; ch < 3; ++ch) {
                p = (v0[ch] > 0.99215686f || v1[ch] > 0.99215686f) ? 1 : p;
            }
        } else {
            float err[2] = {0.0f, 0.0f};
            for (int pb = 0; pb < 2; ++pb) {
                for (int ch = 0; ch < channels; ++ch) {
                    const float a = expanded_full(j, round_with_pbit(j, v0[ch], pb)) / 255.0f - v0[ch];
                    const float b = expanded_full(j, round_with_pbit(j, v1[ch], pb)) / 255.0f - v1[ch];
                    err[pb] += a * a + b * b;
                }
            }
            p = err[1] * s.pbit_one_factor < err[0] ? 1 : 0;
        }
        for (int ch = 0; ch < 4; ++ch) {
            c.e0[ch] = round_with_pbit(j, v0[ch], p) >> 1;
            c.e1[ch] = round_with_pbit(j, v1[ch], p) >> 1;
        }
        c.p0 = c.p1 = p;
    } else if (j.mode == 6 && s.mode6_table) {
        const std::uint8_t* table = bc7_tables().mode6;
        for (int ch = 0; ch < 4; ++ch) {
            c.e0[ch] = table[2 * static_cast<int>(v0[ch] * 2047.0f + 0.5f)];
            c.e1[ch] = table[2 * static_cast<int>(v1[ch] * 2047.0f + 0.5f) + 1];
        }
        c.p0 = 0;
        c.p1 = 1;
    } else {
        const float* v[2] = {v0, v1};
        int* e[2] = {c.e0, c.e1};
        int* pbit[2] = {&c.p0, &c.p1};
        for (int k = 0; k < 2; ++k) {
            float err[2] = {0.0f, 0.0f};
            for (int pb = 0; pb < 2; ++pb) {
                for (int ch = 0; ch < channels; ++ch) {
                    const float d = expanded_full(j, round_with_pbit(j, v[k][ch], pb)) - 255.0f * v[k][ch];
                    err[pb] += d * d;
                }
            }
            const int p = err[1] * s.pbit_one_factor < err[0] ? 1 : 0;
            for (int ch = 0; ch < 4; ++ch) {
                e[k][ch] = round_with_pbit(j, v[k][ch], p) >> 1;
            }
            *pbit[k] = p;
        }
    }
    if (j.mode == 1 || (j.mode == 6 && s.mode6_table)) {
        const int top = (1 << j.bits) - 1;
        for (int ch = 0; ch < 3; ++ch) {
            if (c.e0[ch] != c.e1[ch] || v0[ch] == v1[ch]) {
                continue;
            }
            const int q = c.e0[ch];
            if (q <= (top >> 1)) {
                if (q < top) {
                    c.e1[ch] = q + 1;
                }
            } else {
                c.e0[ch] = q - 1;
            }
        }
    }
    if (best.error != kNoError && std::equal(c.e0, c.e0 + 4, best.e0) &&
        std::equal(c.e1, c.e1 + 4, best.e1) && c.p0 == best.p0 && c.p1 == best.p1) {
        return best.error;
    }
    c.error = evaluate(j, c.e0, c.e1, c.p0, c.p1, c.sel, best.error);
    if (c.error < best.error) {
        best = c;
    }
    return best.error;
}

// Least-squares endpoints for the selectors: the one weighted w and the one weighted 1 - w.
void least_squares(const SubsetJob& j, const std::uint8_t* sel, float* weighted_w, float* weighted_1w)
{
    const int channels = j.has_alpha ? 4 : 3;
    float a = 0;
    float b = 0;
    float c = 0;
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};
    for (int i = 0; i < j.count; ++i) {
        const LeastSquaresRow& r = j.ls[sel[i]];
        a += r.ww;
        b += r.w1w;
        c += r.w1w1;
        for (int ch = 0; ch < channels; ++ch) {
            x[ch] += (1.0f - r.w) * static_cast<float>(j.px[i][ch]);
            y[ch] += r.w * static_cast<float>(j.px[i][ch]);
        }
    }
    const float det = a * c - b * b;
    for (int ch = 0; ch < 4; ++ch) {
        if (ch == 3 && !j.has_alpha) {
            weighted_w[ch] = weighted_1w[ch] = 255.0f;
            continue;
        }
        weighted_w[ch] = det != 0.0f ? (c * y[ch] - b * x[ch]) / det : 0.0f;
        weighted_1w[ch] = det != 0.0f ? (a * x[ch] - b * y[ch]) / det : 0.0f;
        if (weighted_w[ch] < 0.0f || weighted_1w[ch] > 255.0f) {
            bool same = true;
            for (int i = 1; i < j.count; ++i) {
                same = same && j.px[i][ch] == j.px[0][ch];
            }
            if (same) {
                weighted_w[ch] = weighted_1w[ch] = static_cast<float>(j.px[0][ch]);
            }
        }
    }
}

std::uint64_t fit_selectors(const SubsetJob& j, const std::uint8_t* sel, SubsetResult& best)
{
    float ew[4];
    float e1w[4];
    least_squares(j, sel, ew, e1w);
    for (int ch = 0; ch < 4; ++ch) {
        ew[ch] /= 255.0f;
        e1w[ch] /= 255.0f;
    }
    return quantise_and_evaluate(j, ew, e1w, best);
}

SubsetResult single_colour(const SubsetJob& j, const int* target)
{
    const Bc7Tables& t = bc7_tables();
    SubsetResult r;
    int selector = 0;
    if (j.mode == 1) {
        int sum[2] = {0, 0};
        for (int p = 0; p < 2; ++p) {
            for (int ch = 0; ch < 3; ++ch) {
                sum[p] += t.mode1[target[ch]][p].error;
            }
        }
        const int p = sum[1] < sum[0] ? 1 : 0;
        for (int ch = 0; ch < 3; ++ch) {
            r.e0[ch] = t.mode1[target[ch]][p].low;
            r.e1[ch] = t.mode1[target[ch]][p].high;
        }
        r.p0 = r.p1 = p;
        selector = 2;
    } else {
        int chosen = 0;
        int least = std::numeric_limits<int>::max();
        for (int pair = 0; pair < 4 && least != 0; ++pair) {
            int sum = 0;
            for (int ch = 0; ch < 4; ++ch) {
                sum += t.mode7[target[ch]][pair].error;
            }
            if (sum < least) {
                least = sum;
                chosen = pair;
            }
        }
        for (int ch = 0; ch < 4; ++ch) {
            r.e0[ch] = t.mode7[target[ch]][chosen].low;
            r.e1[ch] = t.mode7[target[ch]][chosen].high;
        }
        r.p0 = chosen & 1;
        r.p1 = chosen >> 1;
        selector = 1;
    }
    int pal[16][4];
    palette_of(j, r.e0, r.e1, r.p0, r.p1, pal);
    r.error = 0;
    for (int i = 0; i < j.count; ++i) {
        r.sel[i] = static_cast<std::uint8_t>(selector);
        r.error += colour_error(j, pal[selector], j.px[i]);
    }
    return r;
}

std::uint64_t fit_subset(const SubsetJob& j, SubsetResult& best)
{
    const int channels = j.has_alpha ? 4 : 3;
    if (j.mode == 1 || j.mode == 7) {
        bool solid = true;
        for (int i = 1; i < j.count && solid; ++i) {
            for (int ch = 0; ch < channels; ++ch) {
                solid = solid && j.px[i][ch] == j.px[0][ch];
            }
        }
        if (solid) {
            best = single_colour(j, j.px[0]);
            return best.error;
        }
    }
    float mean[4] = {0, 0, 0, 0};
    for (int i = 0; i < j.count; ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            mean[ch] += static_cast<float>(j.px[i][ch]);
        }
    }
    float mean01[4];
    for (int ch = 0; ch < 4; ++ch) {
        mean[ch] /= static_cast<float>(j.count);
        mean01[ch] = std::clamp(mean[ch] / 255.0f, 0.0f, 1.0f);
    }
    float axis[4] = {0, 0, 0, 0};
    if (j.has_alpha) {
        float sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < j.count; ++i) {
            float delta[4];
            for (int ch = 0; ch < 4; ++ch) {
                delta[ch] = static_cast<float>(j.px[i][ch]) - mean[ch];
            }
            float dir[4];
            std::copy(i == 0 ? delta : sum, (i == 0 ? delta : sum) + 4, dir);
            const float len =
                std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2] + dir[3] * dir[3]);
            if (len != 0.0f) {
                for (float& v : dir) {
                    v /= len;
                }
            }
            const float dot = dir[0] * delta[0] + dir[1] * delta[1] + dir[2] * delta[2] + dir[3] * delta[3];
            for (int ch = 0; ch < 4; ++ch) {
                sum[ch] += delta[ch] * dot;
            }
        }
        const float len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2] + sum[3] * sum[3]);
        float norm = 0.0f;
        if (len != 0.0f) {
            for (int ch = 0; ch < 4; ++ch) {
                axis[ch] = sum[ch] / len;
                norm += axis[ch] * axis[ch];
            }
        }
        if (len == 0.0f || norm < 0.5f) {
            const float def[4] = {0.20562652f, 0.6902486f, 0.069507554f, 0.6902486f};
            for (int ch = 0; ch < 4; ++ch) {
                axis[ch] = j.perceptual ? def[ch] : 0.5f;
            }
        }
    } else {
        float cov[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < j.count; ++i) {
            const float r = static_cast<float>(j.px[i][0]) - mean[0];
            const float g = static_cast<float>(j.px[i][1]) - mean[1];
            const float b = static_cast<float>(j.px[i][2]) - mean[2];
            cov[0] += r * r;
            cov[1] += r * g;
            cov[2] += r * b;
            cov[3] += g * g;
            cov[4] += g * b;
            cov[5] += b * b;
        }
        float v[3] = {0.9f, 1.0f, 0.7f};
        for (int s = 0; s < 3; ++s) {
            const float x = v[0] * cov[0] + v[1] * cov[1] + v[2] * cov[2];
            const float y = v[0] * cov[1] + v[1] * cov[3] + v[2] * cov[4];
            const float z = v[0] * cov[2] + v[1] * cov[4] + v[2] * cov[5];
            v[0] = x;
            v[1] = y;
            v[2] = z;
            const float m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
            if (m > 1e-10f) {
                for (float& c : v) {
                    c /= m;
                }
            }
        }
        const float sq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        float norm = 0.0f;
        if (sq >= 1e-10f) {
            const float len = std::sqrt(sq);
            for (int ch = 0; ch < 3; ++ch) {
                axis[ch] = v[ch] / len;
                norm += axis[ch] * axis[ch];
            }
        }
        if (sq < 1e-10f || norm < 0.5f) {
            const float def[3] = {0.28418246f, 0.95394576f, 0.09606167f};
            for (int ch = 0; ch < 3; ++ch) {
                axis[ch] = j.perceptual ? def[ch] : 0.57735026f;
            }
        }
        axis[3] = 0.0f;
    }
    float lo = std::numeric_limits<float>::max();
    float hi = -std::numeric_limits<float>::max();
    for (int i = 0; i < j.count; ++i) {
        float dot = 0.0f;
        for (int ch = 0; ch < 4; ++ch) {
            dot += (static_cast<float>(j.px[i][ch]) - mean[ch]) * axis[ch];
        }
        lo = std::min(lo, dot);
        hi = std::max(hi, dot);
    }
    lo /= 255.0f;
    hi /= 255.0f;
    float a[4];
    float b[4];
    float sum_a = 0.0f;
    float sum_b = 0.0f;
    for (int ch = 0; ch < 4; ++ch) {
        a[ch] = std::clamp(mean01[ch] + axis[ch] * lo, 0.0f, 1.0f);
        b[ch] = std::clamp(mean01[ch] + axis[ch] * hi, 0.0f, 1.0f);
        sum_a += a[ch];
        sum_b += b[ch];
    }
    if (sum_a > sum_b) {
        std::swap(a, b);
    }
    if (quantise_and_evaluate(j, a, b, best) == 0) {
        return 0;
    }
    const Bc7Settings& s = *j.settings;
    if (s.least_squares) {
        const SubsetResult copy = best;
        if (fit_selectors(j, copy.sel, best) == 0) {
            return 0;
        }
    }
    if (s.refinement_passes > 0) {
        std::uint8_t base[16];
        std::copy(best.sel, best.sel + 16, base);
        const int lo_sel = *std::min_element(base, base + j.count);
        const int hi_sel = *std::max_element(base, base + j.count);
        std::uint8_t trial[16];
        auto run = [&](auto change) {
            for (int i = 0; i < j.count; ++i) {
                trial[i] = static_cast<std::uint8_t>(change(base[i]));
            }
            return fit_selectors(j, trial, best) == 0;
        };
        const int top = j.n - 1;
        if (lo_sel < top && run([&](int v) { return v == lo_sel ? v + 1 : v; })) {
            return 0;
        }
        if (hi_sel > 0 && run([&](int v) { return v == hi_sel ? v - 1 : v; })) {
            return 0;
        }
        if (run([&](int v) {
                if (v == lo_sel && lo_sel < top) {
                    return v + 1;
                }
                return v == hi_sel ? std::max(v - 1, 0) : v;
            })) {
            return 0;
        }
        if (s.refinement_passes > 1 && best.error > static_cast<std::uint64_t>((j.count * 56) >> 4)) {
            const int span = static_cast<int>(std::max<std::uint32_t>(s.refinement_passes, 3)) - 2;
            for (int jj = -span; jj <= 1; ++jj) {
                for (int ii = top - 1; ii <= top + span; ++ii) {
                    if ((jj == 0 && ii == top) || ii == jj) {
                        continue;
                    }
                    const bool zero = run([&](int v) {
                        const double m = std::floor(static_cast<double>(v - jj) * top / (ii - jj) + 0.5);
                        return std::clamp(static_cast<int>(m), 0, top);
                    });
                    if (zero) {
                        return 0;
                    }
                }
            }
        }
    }
    if (j.mode == 1 || j.mode == 7) {
        int target[4];
        for (int ch = 0; ch < 4; ++ch) {
            target[ch] = static_cast<int>(mean01[ch] * 255.0f + 0.5f);
        }
        const SubsetResult c = single_colour(j, target);
        if (c.error < best.error) {
            best = c;
        }
    }
    return best.error;
}

struct Search {
    const std::uint8_t* pixels = nullptr;
    const Bc7Settings* settings = nullptr;
    int w[4] = {};
};

SubsetJob make_job(const Search& s, int mode, bool alpha)
{
    SubsetJob j;
    j.mode = mode;
    j.settings = s.settings;
    j.perceptual = s.settings->perceptual;
    std::copy(s.w, s.w + 4, j.w);
    j.has_alpha = alpha;
    switch (mode) {
    case 1:
        j.n = 8;
        j.weights = kBc7Weights3;
        j.ls = kLs3.data();
        j.bits = 6;
        j.has_pbits = true;
        j.shared_pbit = true;
        break;
    case 5:
        j.n = 4;
        j.weights = kBc7Weights2;
        j.ls = kLs2.data();
        j.bits = 7;
        j.has_pbits = false;
        break;
    case 7:
        j.n = 4;
        j.weights = kBc7Weights2;
        j.ls = kLs2.data();
        j.bits = 5;
        j.has_pbits = true;
        break;
    default:
        j.n = 16;
        j.weights = kBc7Weights4;
        j.ls = kLs4.data();
        j.bits = 7;
        j.has_pbits = true;
        break;
    }
    return j;
}

// The pixels of one subset of a two-subset partition (or all 16 for subset -1), in pixel
// order, with the fixed selectors that fall to them.
void fill_job(const Search& s, SubsetJob& j, int partition, int subset, std::uint8_t* fixed_out)
{
    j.count = 0;
    for (int i = 0; i < 16; ++i) {
        if (subset >= 0 && kBc7Partitions2[partition][i] != subset) {
            continue;
        }
        for (int ch = 0; ch < 4; ++ch) {
            j.px[j.count][ch] = s.pixels[i * 4 + ch];
        }
        ++j.count;
    }
    if (s.settings->use_fixed_selectors) {
        std::copy(s.settings->fixed_selectors, s.settings->fixed_selectors + 16, fixed_out);
        j.fixed = fixed_out;
    }
}

std::uint64_t estimate_partition_error(const Search& s, int mode, int partition, std::uint64_t bound)
{
    const int n = mode == 7 ? 4 : 8;
    const int* weights = mode == 7 ? kBc7Weights2 : kBc7Weights3;
    const int channels = mode == 7 ? 4 : 3;
    SubsetJob j = make_job(s, mode, mode == 7);
    std::uint64_t total = 0;
    for (int subset = 0; subset < 2; ++subset) {
        int lo[4] = {255, 255, 255, 255};
        int hi[4] = {0, 0, 0, 0};
        for (int i = 0; i < 16; ++i) {
            if (kBc7Partitions2[partition][i] != subset) {
                continue;
            }
            for (int ch = 0; ch < 4; ++ch) {
                lo[ch] = std::min<int>(lo[ch], s.pixels[i * 4 + ch]);
                hi[ch] = std::max<int>(hi[ch], s.pixels[i * 4 + ch]);
            }
        }
        int pal[8][4];
        int d[4] = {0, 0, 0, 0};
        for (int ch = 0; ch < channels; ++ch) {
            d[ch] = hi[ch] - lo[ch];
        }
        int t[8];
        for (int k = 0; k < n; ++k) {
            t[k] = 0;
            for (int ch = 0; ch < 4; ++ch) {
                pal[k][ch] = (lo[ch] * (64 - weights[k]) + hi[ch] * weights[k] + 32) >> 6;
            }
            for (int ch = 0; ch < channels; ++ch) {
                t[k] += d[ch] * pal[k][ch];
            }
        }
        int m[7];
        for (int k = 0; k + 1 < n; ++k) {
            m[k] = (t[k] + t[k + 1] + 1) >> 1;
        }
        for (int i = 0; i < 16; ++i) {
            if (kBc7Partitions2[partition][i] != subset) {
                continue;
            }
            int p[4];
            int dot = 0;
            for (int ch = 0; ch < 4; ++ch) {
                p[ch] = s.pixels[i * 4 + ch];
            }
            for (int ch = 0; ch < channels; ++ch) {
                dot += d[ch] * p[ch];
            }
            int index = 0;
            for (int k = 0; k + 1 < n; ++k) {
                index += m[k] <= dot ? 1 : 0;
            }
            total += colour_error(j, pal[index], p);
            if (total > bound) {
                return total;
            }
        }
        if (total >= bound) {
            return total;
        }
    }
    return total;
}

int estimate_partition(const Search& s, int mode, int* tried_past_34)
{
    const Bc7Settings& set = *s.settings;
    if (set.partition_limit < 2) {
        return 0;
    }
    const int count = static_cast<int>(std::min<std::uint32_t>(set.partition_limit, 64));
    std::uint64_t best = kNoError;
    int result = 0;
    int best13 = 0;
    for (int pos = 0; pos < count && best != 0; ++pos) {
        const int p = kTrialOrder[pos];
        if (set.partition_prefilter && pos >= 14 && pos <= 34 && !((kPrefilter[p] >> (best13 + 1)) & 1)) {
            if (pos == 34) {
                break;
            }
            continue;
        }
        if (pos > 34 && tried_past_34) {
            ++*tried_past_34;
        }
        std::uint64_t e = estimate_partition_error(s, mode, p, best);
        if (p < 16) {
            e = round_scaled(e, set.low_partition_factor);
        }
        if (e < best) {
            best = e;
            result = p;
        }
        if (pos == 13) {
            best13 = result;
        }
        if (pos == 34 && result != 34) {
            break;
        }
    }
    return result;
}

void write_one_subset(int mode, const SubsetResult& r, Bc7BlockFields& f)
{
    f.mode = mode;
    for (int ch = 0; ch < 4; ++ch) {
        f.endpoints[0][0][ch] = static_cast<std::uint8_t>(r.e0[ch]);
        f.endpoints[0][1][ch] = static_cast<std::uint8_t>(r.e1[ch]);
    }
    f.pbits[0][0] = static_cast<std::uint8_t>(r.p0);
    f.pbits[0][1] = static_cast<std::uint8_t>(r.p1);
    std::copy(r.sel, r.sel + 16, f.indices);
}

void write_two_subsets(int mode, int partition, const SubsetResult* r, std::uint8_t* dst)
{
    Bc7BlockFields f;
    f.mode = mode;
    f.partition = partition;
    int k[2] = {0, 0};
    for (int i = 0; i < 16; ++i) {
        const int s = kBc7Partitions2[partition][i];
        f.indices[i] = r[s].sel[k[s]++];
    }
    for (int s = 0; s < 2; ++s) {
        for (int ch = 0; ch < 4; ++ch) {
            f.endpoints[s][0][ch] = static_cast<std::uint8_t>(r[s].e0[ch]);
            f.endpoints[s][1][ch] = static_cast<std::uint8_t>(r[s].e1[ch]);
        }
        f.pbits[s][0] = static_cast<std::uint8_t>(r[s].p0);
        f.pbits[s][1] = static_cast<std::uint8_t>(r[s].p1);
    }
    bc7_write_block(f, dst);
}

struct Mode5Alpha {
    int lo = 0;
    int hi = 0;
    std::uint8_t indices[16] = {};
    std::uint64_t error = 0;
};

Mode5Alpha mode5_alpha(const Search& s)
{
    Mode5Alpha out;
    int values[16];
    int lo = 255;
    int hi = 0;
    for (int i = 0; i < 16; ++i) {
        values[i] = s.pixels[i * 4 + 3];
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
    }
    if (lo == hi) {
        out.lo = out.hi = hi;
        return out;
    }
    out.error = kNoError;
    const int reps = s.settings->refinement_passes > 0 ? 3 : 2;
    for (int r = 0; r < reps; ++r) {
        const int pal[4] = {lo, (43 * lo + 21 * hi + 32) >> 6, (21 * lo + 43 * hi + 32) >> 6, hi};
        std::uint8_t idx[16];
        std::uint64_t err = 0;
        for (int i = 0; i < 16; ++i) {
            int chosen = 0;
            int least = std::abs(values[i] - pal[0]);
            for (int k = 1; k < 4; ++k) {
                const int d = std::abs(values[i] - pal[k]);
                if (d < least) {
                    least = d;
                    chosen = k;
                }
            }
            idx[i] = static_cast<std::uint8_t>(chosen);
            err += static_cast<std::uint64_t>(least) * static_cast<std::uint64_t>(least) *
                   static_cast<std::uint64_t>(s.w[3]);
        }
        if (err < out.error) {
            out.error = err;
            out.lo = lo;
            out.hi = hi;
            std::copy(idx, idx + 16, out.indices);
        }
        if (r == reps - 1) {
            break;
        }
        float a = 0;
        float b = 0;
        float c = 0;
        float x = 0;
        float y = 0;
        for (int i = 0; i < 16; ++i) {
            const LeastSquaresRow& row = kLs2[idx[i]];
            a += row.ww;
            b += row.w1w;
            c += row.w1w1;
            x += (1.0f - row.w) * static_cast<float>(values[i]);
            y += row.w * static_cast<float>(values[i]);
        }
        const float det = a * c - b * b;
        const float ew = det != 0.0f ? (c * y - b * x) / det : 0.0f;
        const float e1w = det != 0.0f ? (a * x - b * y) / det : 0.0f;
        int nlo = std::clamp(static_cast<int>(std::floor(e1w + 0.5f)), 0, 255);
        int nhi = std::clamp(static_cast<int>(std::floor(ew + 0.5f)), 0, 255);
        if (nlo > nhi) {
            std::swap(nlo, nhi);
        }
        if (nlo == lo && nhi == hi) {
            break;
        }
        lo = nlo;
        hi = nhi;
    }
    return out;
}

bool encode(std::uint8_t* dst, const std::uint8_t* pixels, const Bc7Settings& settings,
            std::uint64_t& settled)
{
    Search s;
    s.pixels = pixels;
    s.settings = &settings;
    bc7_effective_weights(settings, s.w);
    bool opaque = true;
    for (int i = 0; i < 16; ++i) {
        opaque = opaque && pixels[i * 4 + 3] == 255;
    }
    const std::uint32_t mask = settings.mode_mask;
    std::uint8_t fixed[2][16];
    if (!settings.alpha_search_always && opaque) {
        std::uint64_t best = kNoError;
        SubsetResult six;
        if (mask & (1u << 6)) {
            SubsetJob j = make_job(s, 6, false);
            fill_job(s, j, 0, -1, fixed[0]);
            const std::uint64_t e6 = round_scaled(fit_subset(j, six), settings.mode6_factor);
            best = e6;
            settled = e6;
            if (e6 == 0) {
                Bc7BlockFields f;
                write_one_subset(6, six, f);
                bc7_write_block(f, dst);
                return false;
            }
        }
        if ((mask & (1u << 1)) && settings.partition_limit > 0) {
            const int partition = estimate_partition(s, 1, nullptr);
            SubsetResult r[2];
            SubsetJob j0 = make_job(s, 1, false);
            fill_job(s, j0, partition, 0, fixed[0]);
            const std::uint64_t e0 = fit_subset(j0, r[0]);
            if (round_scaled(e0, settings.mode1_factor) <= best) {
                SubsetJob j1 = make_job(s, 1, false);
                fill_job(s, j1, partition, 1, fixed[1]);
                const std::uint64_t e1 = fit_subset(j1, r[1]);
                const std::uint64_t e = round_scaled(e0 + e1, settings.mode1_factor);
                if (e < best) {
                    settled = e;
                    write_two_subsets(1, partition, r, dst);
                    return false;
                }
            }
        }
        if (mask & (1u << 6)) {
            Bc7BlockFields f;
            write_one_subset(6, six, f);
            bc7_write_block(f, dst);
        }
        return false;
    }

    std::uint64_t best = kNoError;
    int chosen = -1;
    SubsetResult six;
    SubsetResult five;
    Mode5Alpha alpha;
    bool decided = false;
    if (mask & (1u << 6)) {
        SubsetJob j = make_job(s, 6, true);
        fill_job(s, j, 0, -1, fixed[0]);
        best = round_scaled(fit_subset(j, six), settings.mode6_factor);
        chosen = 6;
        decided = best == 0;
    }
    if (!decided && (mask & (1u << 5))) {
        SubsetJob j = make_job(s, 5, false);
        fill_job(s, j, 0, -1, fixed[0]);
        const std::uint64_t colour = fit_subset(j, five);
        alpha = mode5_alpha(s);
        const std::uint64_t e5 = round_scaled(colour + alpha.error, settings.mode5_factor);
        if (e5 < best) {
            best = e5;
            chosen = 5;
            decided = e5 == 0 || !(mask & (1u << 7));
        }
    }
    if (!decided && (mask & (1u << 7))) {
        const int partition = estimate_partition(s, 7, nullptr);
        SubsetResult r[2];
        SubsetJob j0 = make_job(s, 7, true);
        fill_job(s, j0, partition, 0, fixed[0]);
        const std::uint64_t e0 = fit_subset(j0, r[0]);
        if (round_scaled(e0, settings.mode7_factor) <= best) {
            SubsetJob j1 = make_job(s, 7, true);
            fill_job(s, j1, partition, 1, fixed[1]);
            const std::uint64_t e1 = fit_subset(j1, r[1]);
            const std::uint64_t e = round_scaled(e0 + e1, settings.mode7_factor);
            if (e < best) {
                settled = e;
                write_two_subsets(7, partition, r, dst);
                return true;
            }
        }
    }
    settled = best;
    if (chosen == 6) {
        Bc7BlockFields f;
        write_one_subset(6, six, f);
        bc7_write_block(f, dst);
    } else if (chosen == 5) {
        Bc7BlockFields f;
        write_one_subset(5, five, f);
        f.endpoints[0][0][3] = static_cast<std::uint8_t>(alpha.lo);
        f.endpoints[0][1][3] = static_cast<std::uint8_t>(alpha.hi);
        std::copy(alpha.indices, alpha.indices + 16, f.indices2);
        bc7_write_block(f, dst);
    }
    return true;
}

} // namespace

void bc7_effective_weights(const Bc7Settings& settings, int out[4])
{
    if (settings.perceptual) {
        out[0] = static_cast<int>(static_cast<float>(settings.weights[0]) * 4.0f);
        out[1] = static_cast<int>(static_cast<float>(settings.weights[1]) * 4.0f * 0.40322658f);
        out[2] = static_cast<int>(static_cast<float>(settings.weights[2]) * 4.0f * 0.29042318f);
        out[3] = static_cast<int>(settings.weights[3] * 4);
        return;
    }
    for (int ch = 0; ch < 4; ++ch) {
        out[ch] = static_cast<int>(settings.weights[ch]);
    }
}

int bc7_estimate_partition(const std::uint8_t* pixels, const Bc7Settings& settings, int mode,
                           int* tried_past_34)
{
    Search s;
    s.pixels = pixels;
    s.settings = &settings;
    bc7_effective_weights(settings, s.w);
    return estimate_partition(s, mode, tried_past_34);
}

bool bc7_encode_block(std::uint8_t* dst, const std::uint8_t* pixels, const Bc7Settings& settings)
{
    std::uint64_t settled = 0;
    return encode(dst, pixels, settings, settled);
}

bool bc7_encode_block_error(std::uint8_t* dst, const std::uint8_t* pixels, const Bc7Settings& settings,
                            std::uint64_t& error)
{
    return encode(dst, pixels, settings, error);
}
