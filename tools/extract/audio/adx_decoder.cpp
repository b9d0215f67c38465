/*
 * Turns an ADX stream held in memory into interleaved 16-bit samples. decode_adx checks the
 * header, copies its fields out, walks the needed frames without decoding them, and only then
 * sizes the sample vector and decodes. Each sample is predicted from the two before it in its
 * channel, so a channel's frames must be decoded in stream order with the same history pair. The
 * multi-byte fields are big-endian.
 */
#include "extract/audio/adx_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace extract {

namespace {

constexpr std::size_t kAdxMinHeaderBytes = 24;
constexpr std::size_t kAdxFrameBytes = 18;
constexpr std::uint32_t kAdxFrameSamples = 32;
constexpr std::size_t kAdxCopyrightBytes = 6;
constexpr std::uint16_t kAdxEndMarkerBit = 0x8000;
constexpr std::uint16_t kAdxScaleMask = 0x1FFF;
// A movie's sound is millions of frames: cancel is looked at once this many.
constexpr std::uint64_t kAdxCancelFrames = 1 << 14;

bool adx_cancelled(const ExtractContext* context)
{
    return context != nullptr && extract_cancelled(*context);
}

std::uint16_t adx_u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

std::uint32_t adx_u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

// Truncation toward zero; a rate of 0 makes the quotient undefined, which reads as 0.
std::int32_t adx_truncate(double value)
{
    // Written as a negated range test so that a NaN, which fails both comparisons, also returns 0;
    // converting it to an integer would be undefined.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return std::int32_t(value);
}

// Where each version keeps its loop block, and the shortest header that holds it.
struct AdxLoopLayout {
    std::int32_t version;
    std::size_t block;
    std::size_t min_signature;
};
// Each minimum lies past the last loop field read (24 + 16 = 40 and 36 + 16 = 52), so a header
// that meets it holds the whole block.
constexpr AdxLoopLayout kAdxLoopLayouts[] = {{3, 24, 44}, {4, 36, 56}};

// One channel's frame: 32 samples written stride apart, the first count of them stored.
void adx_decode_frame(const std::uint8_t* frame, const AdxCoefficients& k, std::int32_t& history1,
                      std::int32_t& history2, std::int16_t* out, std::size_t stride, std::uint32_t count)
{
    // The scale is the low 13 bits plus one, so it runs from 1 to 8192 and a stored 0 still lets
    // the nibbles count.
    const std::int32_t scale = std::int32_t((std::uint32_t(frame[0]) << 8 | frame[1]) & kAdxScaleMask) + 1;
    std::int32_t h1 = history1;
    std::int32_t h2 = history2;
    // All 32 samples are computed even when count is smaller; only the store is limited, which
    // keeps out inside the vector on a short last frame.
    for (std::uint32_t i = 0; i < kAdxFrameSamples; ++i) {
        const std::uint8_t byte = frame[2 + i / 2];
        // The high nibble comes first. Flipping bit 3 and taking 8 away sign-extends four bits:
        // 0x7 gives 7, 0xF gives -1, 0x8 gives -8.
        const std::int32_t nibble = std::int32_t((i % 2 == 0 ? byte >> 4 : byte & 0xF) ^ 8) - 8;
        const std::int32_t prediction = (k.coef1 * h1 + k.coef2 * h2) >> 12;
        // With scale 256, coef1 7334 and empty history, byte 0x7F gives 7 * 256 = 1792, then (7334
        // * 1792 >> 12) - 256 = 3208 - 256 = 2952. The clamped value is also what goes into the
        // history.
        const std::int32_t sample = std::clamp(scale * nibble + prediction, -32768, 32767);
        h2 = h1;
        h1 = sample;
        if (i < count) {
            *out = std::int16_t(sample);
            out += stride;
        }
    }
    history1 = h1;
    history2 = h2;
}

} // namespace

AdxCoefficients adx_coefficients(std::int32_t cutoff, std::int32_t rate)
{
    const double x = double(cutoff) * 6.28318530717958 / double(rate);
    const double a = 1.4142135623730951 - std::cos(x);
    const double b = 0.41421356237309515;
    // a is never below b because a cosine is at most 1, so the root is real and c stays between 0
    // and 1. A cutoff of 500 at 44100 gives c of about 0.8953, hence 7334 and -3283.
    const double c = (a - std::sqrt((a + b) * (a - b))) / b;
    return {adx_truncate(c * 8192), adx_truncate(-(c * c) * 4096)};
}

bool decode_adx(std::span<const std::uint8_t> stream, AdxInfo& info, std::string& error,
                const ExtractContext* context)
{
    // The 24-byte minimum covers the fixed fields read below, the last of them the flags at byte
    // 19.
    if (stream.size() < kAdxMinHeaderBytes || stream[0] != 0x80 || stream[1] != 0x00) {
        error = "no ADX header";
        return false;
    }
    const std::size_t data_start = std::size_t(adx_u16(stream, 2)) + 4;
    const std::int32_t channels = stream[7];
    // The data_start < 6 test must come before the memcmp, or the subtraction could point before
    // the stream. A stored offset of 0x011C puts the data at 288 and the signature at 282.
    if (stream[4] != 3 || stream[5] != kAdxFrameBytes || stream[6] != 4 || (channels != 1 && channels != 2) ||
        data_start < kAdxCopyrightBytes || data_start > stream.size() ||
        std::memcmp(stream.data() + data_start - kAdxCopyrightBytes, "(c)CRI", kAdxCopyrightBytes) != 0) {
        error = "unsupported ADX layout";
        return false;
    }
    if (stream[19] != 0) {
        error = "encrypted ADX (flags " + std::to_string(stream[19]) + ")";
        return false;
    }
    // A failure after this point leaves the header fields filled in.
    info.channels = channels;
    info.rate = std::int32_t(adx_u32(stream, 8));
    info.block_size = kAdxFrameBytes;
    info.cutoff = adx_u16(stream, 16);
    info.version = stream[18];
    info.encoding = stream[4];
    info.frames = adx_u32(stream, 12);
    const std::size_t signature = data_start - kAdxCopyrightBytes;
    // A version without a layout here, or a header too short for its block, leaves the loop fields
    // as the caller passed them.
    for (const AdxLoopLayout& layout : kAdxLoopLayouts) {
        if (layout.version == info.version && signature >= layout.min_signature) {
            info.loop = adx_u32(stream, layout.block) != 0;
            info.loop_start = adx_u32(stream, layout.block + 4);
            info.loop_end = adx_u32(stream, layout.block + 12);
        }
    }

    // Walk the needed frames first: a header can claim billions of samples, and only a
    // stream that holds them earns the vector.
    const std::uint64_t groups = (std::uint64_t(info.frames) + kAdxFrameSamples - 1) / kAdxFrameSamples;
    const std::uint64_t needed = groups * std::uint64_t(channels);
    std::size_t position = data_start;
    for (std::uint64_t f = 0; f < needed; ++f, position += kAdxFrameBytes) {
        if (f % kAdxCancelFrames == 0 && adx_cancelled(context)) {
            error = "cancelled";
            return false;
        }
        // position never passes the stream's size, since each step follows a check for a full
        // frame, so the subtraction can't wrap.
        if (stream.size() - position < kAdxFrameBytes) {
            error = "ADX stream ends early";
            return false;
        }
        if (adx_u16(stream, position) & kAdxEndMarkerBit) {
            error = "ADX end marker before the last frame";
            return false;
        }
    }

    info.samples.assign(std::size_t(info.frames) * std::size_t(channels), 0);
    const AdxCoefficients k = adx_coefficients(info.cutoff, info.rate);
    // One pair of previous samples per channel, starting silent and carried from group to group.
    std::int32_t history[2][2] = {};
    const std::uint8_t* frame = stream.data() + data_start;
    std::int16_t* out = info.samples.data();
    std::uint32_t left = info.frames;
    for (std::uint64_t group = 0; left > 0; ++group) {
        if (group % kAdxCancelFrames == 0 && adx_cancelled(context)) {
            info.samples.clear();
            error = "cancelled";
            return false;
        }
        const std::uint32_t count = std::min(left, kAdxFrameSamples);
        // Channel frames alternate in the stream. Starting at out + c and stepping by channels
        // interleaves them in the output.
        for (std::int32_t c = 0; c < channels; ++c, frame += kAdxFrameBytes)
            adx_decode_frame(frame, k, history[c][0], history[c][1], out + c, std::size_t(channels), count);
        out += std::size_t(count) * std::size_t(channels);
        left -= count;
    }
    return true;
}

} // namespace extract
