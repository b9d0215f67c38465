/*
 * Adds a room's echo to a stereo mix, one mono send sample at a time. Each sample is filtered into
 * a pre-delay line, which is tapped for early reflections and, later, for the input of the
 * diffusers and the eight feedback lines. reverb_init allocates every buffer at its longest, and
 * reverb_set_params then only changes lengths and gains inside them. Call reverb_init before the
 * other two, since processing indexes the buffers directly.
 */
#include "audio/reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kReverbRate = 48000.0f;
// 0.98 of the 24000 Hz Nyquist limit; kTopCosine is the cosine of its angle and stands in for all
// higher frequencies.
constexpr float kTopFrequency = 23520.0f;
constexpr float kTopCosine = -0.9980267f;
constexpr float kTapTimes[8] = {0.0f, 0.0043f, 0.0071f, 0.0113f, 0.0019f, 0.0057f, 0.0089f, 0.0131f};
constexpr float kLineSigns[Reverb::kLines] = {1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f};
constexpr float kHadamardScale = 0.35355338f; // 1 / sqrt(8)

float millibels(std::int32_t mb)
{
    return std::pow(10.0f, float(mb) / 2000.0f);
}

std::int32_t frames_at_least_one(float seconds)
{
    // Cuts to whole frames: 0.0243 s is 1166.4, so 1166. The minimum of 1 keeps a tap off the
    // sample just written.
    return std::max<std::int32_t>(1, std::int32_t(seconds * kReverbRate));
}

void clear_lines(Reverb& r)
{
    // Positions can stay where they are, since in a silent buffer the starting place makes no
    // difference.
    std::fill(r.predelay.begin(), r.predelay.end(), 0.0f);
    for (Reverb::Allpass& a : r.allpasses)
        std::fill(a.buffer.begin(), a.buffer.end(), 0.0f);
    for (Reverb::Line& l : r.lines) {
        std::fill(l.buffer.begin(), l.buffer.end(), 0.0f);
        l.state = 0.0f;
    }
    r.input_state = 0.0f;
}

// The 8-point Hadamard transform in natural order, in place.
void hadamard8(float (&v)[8])
{
    // Each round replaces pairs 1, 2 and then 4 apart by their sum and difference. A lone 1 in
    // v[0] ends as eight ones, so every line feeds all the others.
    for (int span = 1; span < 8; span *= 2) {
        for (int i = 0; i < 8; i += 2 * span) {
            for (int j = i; j < i + span; ++j) {
                const float a = v[j];
                const float b = v[j + span];
                v[j] = a + b;
                v[j + span] = a - b;
            }
        }
    }
}

} // namespace

float reverb_lowpass_coefficient(float gain, float frequency)
{
    const float cos_w = frequency > kTopFrequency
                            ? kTopCosine
                            : std::cos(frequency * 2.0f * std::numbers::pi_v<float> / kReverbRate);
    // A gain this near 1 needs no filter, and returning here also avoids dividing by e, which
    // would be close to 0.
    if (gain > 1.0f || gain >= 0.9999f)
        return 1.0f;
    float a = 0.0f;
    float e = 0.0f;
    float d = 0.0f;
    if (gain < 0.0001f) {
        if (frequency > kTopFrequency)
            return 0.0f;
        // The square of 0.0001: smaller gains are worked out as that one.
        a = 9.999999e-9f;
        e = 1.0f;
        d = 1.0f;
    } else {
        a = gain * gain;
        e = 1.0f - a;
        d = e * e;
    }
    // Setting the filter's squared gain at the frequency equal to a gives a quadratic in 1 - k.
    // Its roots multiply to 1, so the smaller one is taken to keep the filter stable. Gain 0.5 at
    // 5000 Hz gives k of about 0.31. When q isn't positive the square root is left out.
    const float p = 1.0f - a * cos_w;
    const float q = p * p - d;
    if (q > 0.0f)
        return 1.0f - (p - std::sqrt(q)) / e;
    return 1.0f - p / e;
}

void reverb_init(Reverb& reverb)
{
    reverb.predelay.assign(Reverb::kPredelayFrames, 0.0f);
    reverb.predelay_pos = 0;
    for (int i = 0; i < Reverb::kAllpasses; ++i) {
        reverb.allpasses[i].buffer.assign(std::size_t(Reverb::kAllpassLengths[i]), 0.0f);
        reverb.allpasses[i].length = Reverb::kAllpassLengths[i];
        reverb.allpasses[i].pos = 0;
    }
    for (int i = 0; i < Reverb::kLines; ++i) {
        reverb.lines[i].buffer.assign(std::size_t(Reverb::kLineLengths[i]), 0.0f);
        reverb.lines[i].length = Reverb::kLineLengths[i];
        reverb.lines[i].pos = 0;
        reverb.lines[i].state = 0.0f;
    }
    reverb.enabled = false;
    reverb_set_params(reverb, ReverbParams{});
}

void reverb_set_params(Reverb& reverb, const ReverbParams& b)
{
    const bool was_enabled = reverb.enabled;
    reverb.params = b;
    if (b.room < -9999) {
        reverb.room_gain = 0.0f;
        reverb.enabled = false;
    } else {
        reverb.room_gain = millibels(b.room);
        // With both reflections and late reverb below -9999 mB nothing would be heard, so the
        // reverb counts as off.
        reverb.enabled = reverb.room_gain > 0.0f && !(b.reflections < -9999 && b.reverb < -9999);
    }

    const float hf_gain = b.room_hf >= 0 ? 1.0f : (b.room_hf < -9999 ? 0.0f : millibels(b.room_hf));
    reverb.input_lowpass = reverb_lowpass_coefficient(hf_gain, b.hf_reference);

    // These limits keep every tap inside the pre-delay line: the longest, 0.4 s, is 19200 of its
    // 21184 frames.
    const float r = std::clamp(b.reflections_delay, 0.0f, 0.3f);
    const float v = std::clamp(b.reverb_delay, 0.0f, 0.1f);
    for (int i = 0; i < 8; ++i)
        reverb.taps[i] = frames_at_least_one(kTapTimes[i] + r);
    reverb.late_tap = frames_at_least_one(r + v);

    reverb.reflections_gain = b.reflections < -9999 ? 0.0f : 0.5f * millibels(b.reflections);

    const float density = std::clamp(b.density, 0.0f, 100.0f);
    const float scale = 0.4f + 0.6f * density / 100.0f;
    const float decay = std::clamp(b.decay_time, 0.1f, 20.0f);
    const float ratio = std::clamp(b.decay_hf_ratio, 0.1f, 2.0f);
    float sum = 0.0f;
    for (int k = 0; k < Reverb::kLines; ++k) {
        Reverb::Line& line = reverb.lines[k];
        // Density shortens the lines to between 0.4 and 1 of full length, so they always fit the
        // buffers from reverb_init: 1427 frames become 570 at density 0.
        line.length = std::max<std::int32_t>(64, std::int32_t(float(Reverb::kLineLengths[k]) * scale));
        line.pos %= line.length;
        // Three decades, or 60 dB, are lost over decay_time. A line of 2400 frames takes 0.05 s,
        // so with a 1 s decay its gain is 10^-0.15, about 0.71, and 20 trips reach 0.001.
        const float t = -3.0f * float(line.length) / kReverbRate;
        line.gain = std::pow(10.0f, t / decay);
        const float high = std::pow(10.0f, t / (ratio * decay));
        // The filter supplies only the extra loss at hf_reference. The cap at 1 means a ratio
        // above 1 can't make high frequencies outlast low ones.
        line.lowpass = reverb_lowpass_coefficient(std::min(high / line.gain, 1.0f), b.hf_reference);
        sum += 0.125f * line.gain;
    }
    // sum is the mean line gain. The root shrinks as it nears 1, which offsets the build-up of a
    // long decay: 0.7 gives about 2.02 and 0.9 about 1.23.
    reverb.late_gain = b.reverb < -9999 ? 0.0f : std::sqrt(8.0f * (1.0f - sum * sum)) * millibels(b.reverb);

    // At most 0.7, and below 1 the allpass feedback dies away.
    reverb.diffusion_coef = 0.7f * std::clamp(b.diffusion, 0.0f, 100.0f) / 100.0f;

    // Only a switch from off to on clears the lines, so an old tail isn't heard again; changes
    // while on let the tail ring.
    if (!was_enabled && reverb.enabled)
        clear_lines(reverb);
}

void reverb_process(Reverb& reverb, const float* send, float* out, int frames)
{
    const std::int32_t length = Reverb::kPredelayFrames;
    float* line = reverb.predelay.data();
    for (int f = 0; f < frames; ++f) {
        reverb.input_state += (send[f] * reverb.room_gain - reverb.input_state) * reverb.input_lowpass;
        const std::int32_t at = reverb.predelay_pos;
        line[at] = reverb.input_state;
        auto delayed = [&](std::int32_t n) {
            // Wraps once, so n must not exceed the line length: at 10, a delay of 100 reads cell
            // 21094.
            std::int32_t i = at - n;
            if (i < 0)
                i += length;
            return line[i];
        };
        const std::int32_t* t = reverb.taps;
        const float early_left =
            (delayed(t[0]) - delayed(t[1]) + delayed(t[2]) - delayed(t[3])) * reverb.reflections_gain;
        const float early_right =
            (delayed(t[4]) - delayed(t[5]) + delayed(t[6]) - delayed(t[7])) * reverb.reflections_gain;

        float x = delayed(reverb.late_tap);
        for (Reverb::Allpass& a : reverb.allpasses) {
            float& cell = a.buffer[std::size_t(a.pos)];
            const float y = -reverb.diffusion_coef * x + cell;
            cell = x + reverb.diffusion_coef * y;
            if (++a.pos >= a.length)
                a.pos = 0;
            x = y;
        }

        float o[Reverb::kLines];
        for (int k = 0; k < Reverb::kLines; ++k) {
            Reverb::Line& l = reverb.lines[k];
            // The cell at pos is the oldest in the line. All eight are read before any is
            // overwritten below, because each new cell mixes all the outputs.
            l.state += (l.buffer[std::size_t(l.pos)] - l.state) * l.lowpass;
            o[k] = l.state * l.gain;
        }
        float h[Reverb::kLines];
        std::copy(o, o + Reverb::kLines, h);
        hadamard8(h);
        for (int k = 0; k < Reverb::kLines; ++k) {
            Reverb::Line& l = reverb.lines[k];
            // The 1/sqrt(8) scale lets the matrix keep the energy unchanged, so the loop dies away
            // through the line gains and filters alone.
            l.buffer[std::size_t(l.pos)] = h[k] * kHadamardScale + kLineSigns[k] * x * kHadamardScale;
            if (++l.pos >= l.length)
                l.pos = 0;
        }

        out[2 * f] += 0.5f * (o[0] + o[2] + o[4] + o[6]) * reverb.late_gain + early_left;
        out[2 * f + 1] += 0.5f * (o[1] + o[3] + o[5] + o[7]) * reverb.late_gain + early_right;
        if (++reverb.predelay_pos >= length)
            reverb.predelay_pos = 0;
    }
}
