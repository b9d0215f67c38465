#include "audio/mpeg/mpeg_synthesis.h"

#include <cmath>
#include <numbers>

#include "audio/mpeg/mpeg_audio_tables.h"

namespace {

// 1 / (2 cos(pi (2n + 1) / (2N))) for the DCT stages N = 32, 16, 8, 4, 2, stored N/2 each.
struct DctFactors {
    std::array<float, 16> n32{};
    std::array<float, 8> n16{};
    std::array<float, 4> n8{};
    std::array<float, 2> n4{};
    std::array<float, 1> n2{};
};

template <std::size_t Size>
void fill_factors(std::array<float, Size>& factors)
{
    double n = static_cast<double>(Size * 2);
    for (std::size_t i = 0; i < Size; ++i) {
        factors[i] = static_cast<float>(
            1.0 / (2.0 * std::cos(std::numbers::pi * (2.0 * static_cast<double>(i) + 1.0) / (2.0 * n))));
    }
}

const DctFactors& dct_factors()
{
    static const DctFactors factors = [] {
        DctFactors out;
        fill_factors(out.n32);
        fill_factors(out.n16);
        fill_factors(out.n8);
        fill_factors(out.n4);
        fill_factors(out.n2);
        return out;
    }();
    return factors;
}

template <int N>
const float* factors_for()
{
    const DctFactors& f = dct_factors();
    if constexpr (N == 32) {
        return f.n32.data();
    } else if constexpr (N == 16) {
        return f.n16.data();
    } else if constexpr (N == 8) {
        return f.n8.data();
    } else if constexpr (N == 4) {
        return f.n4.data();
    } else {
        return f.n2.data();
    }
}

// X[k] = sum of x[n] cos(pi (2n + 1) k / 2N), in place, by halving: the even outputs are the
// half-size transform of the folded sums, the odd ones adjacent pairs of the transform of the
// scaled differences.
template <int N>
void dct(float* x)
{
    if constexpr (N == 1) {
        (void)x;
    } else {
        constexpr int half = N / 2;
        const float* factors = factors_for<N>();
        float sums[half];
        float differences[half];
        for (int n = 0; n < half; ++n) {
            float a = x[n];
            float b = x[N - 1 - n];
            sums[n] = a + b;
            differences[n] = (a - b) * factors[n];
        }
        dct<half>(sums);
        dct<half>(differences);
        for (int k = 0; k < half; ++k) {
            x[2 * k] = sums[k];
        }
        for (int k = 0; k < half - 1; ++k) {
            x[2 * k + 1] = differences[k] + differences[k + 1];
        }
        x[N - 1] = differences[half - 1];
    }
}

} // namespace

void mpeg_synthesis_reset(MpegSynthesis& synthesis)
{
    synthesis.history.fill(0.0f);
    synthesis.position = 0;
}

void mpeg_synthesize(MpegSynthesis& synthesis, const float* subbands, float* out, int stride)
{
    // The standard's matrixing V[i] = sum of cos((16 + i)(2k + 1) pi / 64) S[k] is one
    // 32-point DCT read at 16 + i, folded by the cosine's symmetries.
    float x[32];
    for (int k = 0; k < 32; ++k) {
        x[k] = subbands[k];
    }
    dct<32>(x);
    synthesis.position = (synthesis.position + 15) & 15;
    float* v = synthesis.history.data() + synthesis.position * 64;
    for (int i = 0; i < 16; ++i) {
        v[i] = x[16 + i];
    }
    v[16] = 0.0f;
    for (int i = 17; i < 48; ++i) {
        v[i] = -x[48 - i];
    }
    for (int i = 48; i < 64; ++i) {
        v[i] = -x[i - 48];
    }

    // Window: U takes the first half of the even blocks and the second half of the odd
    // ones, counted from the newest.
    const float* window = mpeg_synthesis_window.data();
    float sum[32] = {};
    for (int i = 0; i < 8; ++i) {
        const float* even = synthesis.history.data() + ((synthesis.position + 2 * i) & 15) * 64;
        const float* odd = synthesis.history.data() + ((synthesis.position + 2 * i + 1) & 15) * 64 + 32;
        const float* w_even = window + 64 * i;
        const float* w_odd = w_even + 32;
        for (int j = 0; j < 32; ++j) {
            sum[j] += w_even[j] * even[j] + w_odd[j] * odd[j];
        }
    }
    for (int j = 0; j < 32; ++j) {
        out[j * stride] = sum[j];
    }
}
