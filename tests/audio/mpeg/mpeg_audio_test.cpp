/*
 * Makes short MPEG-1 Layer II streams with ffmpeg, decodes them with the mpeg_audio functions and
 * compares samples, times and frame counts with ffmpeg's own decode. An AudioCase describes a
 * stream, make_audio_stream encodes it and keeps the bytes, the reference samples and the frame
 * count, decode_audio_all drains a decoder, and audio_snr measures the difference. Further tests
 * patch header bytes of one shared stream, feed it in tiny pieces, rewind it or hand the decoder
 * noise. The shared stream is made on first use and stays constant, so a test that changes bytes
 * works on a copy.
 */
#include "audio/mpeg/mpeg_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_tools.h"
#include "support/test_support.h"

namespace {

using AudioBytes = std::vector<std::uint8_t>;

// The rate and channel count must agree with what source and encoder really produce: expected
// times, sample counts and the stride through the reference are computed from them.
struct AudioCase {
    const char* name;
    int rate;
    int channels;
    std::string encoder; // codec options
    std::string source;  // lavfi source; empty for the usual mix of tones and noise
};

// Two different mixes of tones and noise, so that a swapped or shared channel shows.
std::string audio_source(int rate, int channels)
{
    // The amplitudes add up to at most 0.65 on the left and 0.4 on the right, so neither mix can
    // clip. The arguments of random() select separate generator states, which gives the two
    // channels independent noise.
    std::string left = "0.4*sin(2*PI*440*t)+0.2*sin(2*PI*3001*t)+0.05*random(0)";
    std::string right = "0.3*sin(2*PI*660*t)+0.1*random(1)";
    // In aevalsrc a bar separates the expressions of the channels, so a mono source has none.
    std::string expression = channels == 2 ? left + "|" + right : left;
    return "-f lavfi -i \"aevalsrc=" + expression + ":s=" + std::to_string(rate) + ":d=1\"";
}

// Declared ahead because the constructor calls make_audio_stream, which itself needs the complete
// struct.
struct AudioStream;
void make_audio_stream(AudioStream& out, const AudioCase& c);

// Filled in place through a reference, so the temporary directory is neither copied nor moved. The
// converting constructor lets a static object be built in one step.
struct AudioStream {
    AudioStream() = default;
    explicit AudioStream(const AudioCase& c) { make_audio_stream(*this, c); }

    qt_test::TempDir dir;
    AudioBytes bytes;
    std::vector<float> reference; // ffmpeg's float decode, its own channel count
    int frames = 0;               // ffprobe's frame count
};

void make_audio_stream(AudioStream& out, const AudioCase& c)
{
    std::string mp2 = (out.dir / "x.mp2").string();
    std::string raw = (out.dir / "x.raw").string();
    std::string source = c.source.empty() ? audio_source(c.rate, c.channels) : c.source;
    // The second command reads what the first wrote and runs only if that succeeded. On failure
    // bytes stays empty and frames 0, which the tests making their own stream catch by asserting
    // that bytes is not empty. The decoder is named before -i, so it applies to the input; f32le
    // writes bare 32-bit floats without a header.
    if (!mpeg_test::ffmpeg(source + " " + c.encoder + " -f mp2 " + mp2) ||
        !mpeg_test::ffmpeg("-c:a mp2float -i " + mp2 + " -f f32le " + raw)) {
        return;
    }
    out.bytes = mpeg_test::read_bytes(mp2);
    AudioBytes pcm = mpeg_test::read_bytes(raw);
    // Four bytes make one float and a partial one at the end is dropped. The copy takes the bytes
    // as they are, which fits a little-endian host.
    out.reference.resize(pcm.size() / 4);
    std::memcpy(out.reference.data(), pcm.data(), out.reference.size() * 4);
    // The option p=0 leaves out the section name, so that stoi meets a plain number; it throws if
    // ffprobe printed none.
    out.frames =
        std::stoi(mpeg_test::ffprobe("-count_frames -show_entries stream=nb_read_frames -of csv=p=0 " + mp2));
}

// One entry in times stands for one decoded frame, while interleaved grows by 2304 floats a frame:
// 1152 left and right pairs, for mono streams too.
struct AudioDecoded {
    std::vector<float> interleaved;
    std::vector<double> times;
    std::set<int> modes;
    int refused = 0; // nulls before the end
};

AudioDecoded decode_audio_all(MpegAudio& audio)
{
    AudioDecoded out;
    // A null alone does not stop the loop, since a refused frame gives one as well; only a null
    // with the stream ended does. The bound keeps a decoder that never ends from hanging the test.
    for (int guard = 0; guard < 100000; ++guard) {
        const MpegSamples* samples = mpeg_audio_decode(audio);
        if (samples != nullptr) {
            EXPECT_EQ(samples->count, 1152);
            out.interleaved.insert(out.interleaved.end(), samples->interleaved.begin(),
                                   samples->interleaved.end());
            out.times.push_back(samples->time);
            // Read straight after the decode, while the decoder's mode still belongs to the frame
            // just returned.
            out.modes.insert(audio.mode);
        } else if (mpeg_audio_has_ended(audio)) {
            break;
        } else {
            ++out.refused;
        }
    }
    return out;
}

// Signal-to-noise ratio of ours against the reference in dB, over channel `channel` of
// ours (stereo) and of the reference (`channels` wide).
double audio_snr(const std::vector<float>& ours, const std::vector<float>& reference, int channels,
                 int channel)
{
    double signal = 0.0;
    double noise = 0.0;
    // Only the common length is compared, so a missing tail would not show here. Callers therefore
    // assert equal lengths first.
    std::size_t frames = std::min(ours.size() / 2, reference.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double r = reference[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        double d = ours[i * 2 + static_cast<std::size_t>(channel)] - r;
        signal += r * r;
        noise += d * d;
    }
    // Identical input would divide by zero and gets 200 dB instead, as does empty input. An error
    // of a thousandth of the signal's amplitude gives 10 * log10(1000000) = 60 dB, the limit the
    // tests use.
    return noise == 0.0 ? 200.0 : 10.0 * std::log10(signal / noise);
}

class MpegAudioStreams : public testing::TestWithParam<AudioCase> {};

TEST_P(MpegAudioStreams, EveryFrameMatchesFfmpegsDecode)
{
    const AudioCase& c = GetParam();
    AudioStream stream;
    make_audio_stream(stream, c);
    ASSERT_FALSE(stream.bytes.empty());
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(stream.bytes));
    // Asked before the first decode: create already looks for a header, so the sample rate is
    // known at once.
    ASSERT_TRUE(mpeg_audio_has_header(*audio));
    EXPECT_EQ(mpeg_audio_sample_rate(*audio), c.rate);
    AudioDecoded decoded = decode_audio_all(*audio);
    EXPECT_EQ(decoded.refused, 0);
    ASSERT_EQ(static_cast<int>(decoded.times.size()), stream.frames);
    ASSERT_EQ(decoded.interleaved.size() / 2, stream.reference.size() / static_cast<std::size_t>(c.channels));
    // Frame i starts after i * 1152 samples; at 48 kHz frame 1 is due at 0.024 s. The decoder's
    // own clock, checked after the loop, stands at the end of the last frame.
    for (std::size_t i = 0; i < decoded.times.size(); ++i) {
        EXPECT_DOUBLE_EQ(decoded.times[i], static_cast<double>(i) * 1152.0 / c.rate);
    }
    EXPECT_DOUBLE_EQ(mpeg_audio_time(*audio), static_cast<double>(stream.frames) * 1152.0 / c.rate);
    for (int ch = 0; ch < 2; ++ch) {
        // For mono both passes measure channel 0 of ours, because the same index is used on both
        // sides. The right channel is covered by the comparison below.
        double snr = audio_snr(decoded.interleaved, stream.reference, c.channels, c.channels == 2 ? ch : 0);
        std::cout << c.name << ": channel " << ch << " SNR " << snr << " dB\n";
        EXPECT_GE(snr, 60.0) << "channel " << ch;
    }
    // A mono frame is written to both output channels, so the pairs must be equal to the last bit,
    // not just close.
    if (c.channels == 1) {
        for (std::size_t i = 0; i < decoded.interleaved.size(); i += 2) {
            ASSERT_EQ(decoded.interleaved[i], decoded.interleaved[i + 1]) << i;
        }
    }
}

// GoogleTest doesn't take spaces or dots in parameter names, so "44.1 kHz mono 128k" becomes
// "44_1_kHz_mono_128k". Two names that differ only in such characters would collide.
std::string audio_case_name(const testing::TestParamInfo<AudioCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p != 0; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

// Layer II chooses its bit-allocation table by sample rate and bit rate per channel, hence the
// spread from 32 kbit/s per channel (64k stereo) to 192 (384k stereo). At 44.1 kHz and 192k a
// frame would be 626.9 bytes, so some frames carry a padding byte. The joint stereo cases need an
// ffmpeg built with libtwolame.
INSTANTIATE_TEST_SUITE_P(
    Layer2, MpegAudioStreams,
    testing::Values(AudioCase{"48 kHz stereo 192k", 48000, 2, "-c:a mp2 -b:a 192k", ""},
                    AudioCase{"44.1 kHz stereo 192k", 44100, 2, "-c:a mp2 -b:a 192k", ""},
                    AudioCase{"32 kHz stereo 128k", 32000, 2, "-c:a mp2 -b:a 128k", ""},
                    AudioCase{"48 kHz stereo 384k", 48000, 2, "-c:a mp2 -b:a 384k", ""},
                    AudioCase{"48 kHz stereo 64k", 48000, 2, "-c:a mp2 -b:a 64k", ""},
                    AudioCase{"44.1 kHz stereo 96k", 44100, 2, "-c:a mp2 -b:a 96k", ""},
                    AudioCase{"48 kHz mono 96k", 48000, 1, "-c:a mp2 -b:a 96k", ""},
                    AudioCase{"44.1 kHz mono 128k", 44100, 1, "-c:a mp2 -b:a 128k", ""},
                    AudioCase{"32 kHz mono 48k", 32000, 1, "-c:a mp2 -b:a 48k", ""},
                    AudioCase{"48 kHz joint stereo", 48000, 2, "-c:a libtwolame -b:a 192k -mode joint_stereo",
                              ""},
                    AudioCase{"32 kHz joint stereo with CRC", 32000, 2,
                              "-c:a libtwolame -b:a 96k -mode joint_stereo -error_protection 1", ""}),
    audio_case_name);

// One 48 kHz stereo stream at 192 kbit/s: every frame 576 bytes, no padding.
const AudioStream& plain_audio()
{
    static const AudioStream stream(AudioCase{"plain", 48000, 2, "-c:a mp2 -b:a 192k", ""});
    return stream;
}

// 1152 samples at 192000 bit/s and 48000 Hz take 1152 / 8 * 192000 / 48000 = 576 bytes. The tests
// use it to find the header of frame n at n * 576.
constexpr std::size_t plain_frame_bytes = 576;

TEST(MpegAudio, JointStereoStreamSwitchesModesAndLosesNoFrame)
{
    AudioStream stream;
    // Nearly equal channels: the encoder takes joint stereo for a few frames only.
    make_audio_stream(stream, {"joint", 48000, 2, "-ac 2 -c:a libtwolame -b:a 192k -mode joint_stereo",
                               "-f lavfi -i \"aevalsrc=0.4*sin(2*PI*440*t)|0.4*sin(2*PI*440*t)+0.01*random(0)"
                               ":s=48000:d=1\""});
    ASSERT_FALSE(stream.bytes.empty());
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(stream.bytes));
    AudioDecoded decoded = decode_audio_all(*audio);
    // 576-byte frames at 48 kHz and 192 kbit/s, each one out.
    EXPECT_EQ(decoded.times.size(), stream.bytes.size() / plain_frame_bytes);
    // Both modes must occur, otherwise the stream had no switch in it and the test would show
    // nothing.
    EXPECT_EQ(decoded.modes, (std::set<int>{mpeg_audio_stereo, mpeg_audio_joint_stereo}));
    // ffmpeg's reader passes over a first frame whose mode differs from the next ones'; the
    // frames after its first are compared with ours at the same place.
    std::size_t missing = decoded.times.size() - static_cast<std::size_t>(stream.frames);
    // The difference is unsigned: if ffprobe counted more frames than we decoded, it wraps to a
    // huge number and fails here too.
    ASSERT_LE(missing, 1u);
    // With one frame missing, two of ours are dropped (4608 floats), otherwise one (2304).
    // ffmpeg's first frame is left out because the synthesis filter carries history from frame to
    // frame, and ffmpeg's starts empty where ours may already have run.
    std::size_t skip = 2 * 1152 * (missing + 1);
    std::vector<float> ours(decoded.interleaved.begin() + static_cast<std::ptrdiff_t>(skip),
                            decoded.interleaved.end());
    std::vector<float> reference(stream.reference.begin() + 2 * 1152, stream.reference.end());
    ASSERT_EQ(ours.size(), reference.size());
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_GE(audio_snr(ours, reference, 2, ch), 60.0);
    }
}

// The byte becomes (old & ~mask) | value, so value may only have bits that lie within mask.
struct AudioPatch {
    const char* name;
    std::size_t frame;
    std::size_t byte; // 1: version, layer, protection; 2: bit rate, sample rate; 3: mode
    std::uint8_t mask;
    std::uint8_t value;
};

// A frame whose header is damaged is refused (a null from the decode), and the decoder
// finds the next frame; one refused in front means no header yet after create.
TEST(MpegAudio, RefusesFramesOfOtherKindsAndFindsTheNext)
{
    const AudioStream& stream = plain_audio();
    ASSERT_EQ(stream.bytes.size() % plain_frame_bytes, 0u);
    int frames = static_cast<int>(stream.bytes.size() / plain_frame_bytes);
    // The rows for frame 0 make a header no Layer II decoder for MPEG-1 can use. Those for frame 3
    // are valid by themselves but disagree with the frames before: index 0xB means 224 kbit/s
    // instead of 192, and 0x08 means 32 kHz.
    const AudioPatch patches[] = {
        {"free format", 0, 2, 0xF0, 0x00},
        {"bit-rate index 15", 0, 2, 0xF0, 0xF0},
        {"sample-rate index 3", 0, 2, 0x0C, 0x0C},
        {"layer I", 0, 1, 0x06, 0x06},
        {"layer III", 0, 1, 0x06, 0x02},
        {"MPEG-2", 0, 1, 0x18, 0x10},
        {"changed bit-rate index", 3, 2, 0xF0, 0xB0},
        {"changed sample-rate index", 3, 2, 0x0C, 0x08},
        {"changed to mono", 3, 3, 0xC0, 0xC0},
        {"changed to dual channel", 3, 3, 0xC0, 0x80},
    };
    for (const AudioPatch& patch : patches) {
        SCOPED_TRACE(patch.name);
        AudioBytes bytes = stream.bytes;
        std::uint8_t& at = bytes[patch.frame * plain_frame_bytes + patch.byte];
        // For the bit-rate change in frame 3 the place is 3 * 576 + 2 = 1730, where 0xA4 turns
        // into 0xB4: the sample rate in the lower bits stays.
        at = static_cast<std::uint8_t>((at & ~patch.mask) | patch.value);
        auto audio = mpeg_audio_create(mpeg_buffer_from_memory(bytes));
        EXPECT_EQ(audio->has_header, patch.frame != 0);
        AudioDecoded decoded = decode_audio_all(*audio);
        EXPECT_EQ(static_cast<int>(decoded.times.size()), frames - 1);
        // A bad first frame is already passed over while the header is being looked for, so it
        // costs a frame but gives no null. A bad frame 3 gives exactly one.
        EXPECT_EQ(decoded.refused, patch.frame != 0 ? 1 : 0);
        // A refused header must not leave its own rate behind in the decoder.
        EXPECT_EQ(mpeg_audio_sample_rate(*audio), 48000);
    }
}

TEST(MpegAudio, StereoToJointStereoIsAccepted)
{
    // A copy, since the stream is shared. The mask 0x0F below clears mode and mode extension, and
    // 0x40 sets joint stereo with extension 0. Unlike the changes to mono and dual channel, this
    // one keeps the frame.
    AudioBytes bytes = plain_audio().bytes;
    // Frame 3 as joint stereo with bound 4: the right channel takes the left's upper
    // subbands, but the frame is decoded.
    bytes[3 * plain_frame_bytes + 3] =
        static_cast<std::uint8_t>((bytes[3 * plain_frame_bytes + 3] & 0x0F) | 0x40);
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(bytes));
    AudioDecoded decoded = decode_audio_all(*audio);
    EXPECT_EQ(decoded.times.size(), bytes.size() / plain_frame_bytes);
    EXPECT_EQ(decoded.refused, 0);
}

TEST(MpegAudio, NoHeaderInNoiseAndNothingDecoded)
{
    AudioBytes bytes(3000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The values run from 0 to 250, so 0xFF, the first byte of a frame sync, never occurs.
        bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) % 251);
    }
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(bytes));
    EXPECT_FALSE(mpeg_audio_has_header(*audio));
    EXPECT_EQ(mpeg_audio_sample_rate(*audio), 0);
    EXPECT_EQ(mpeg_audio_decode(*audio), nullptr);
    EXPECT_TRUE(mpeg_audio_has_ended(*audio));
}

TEST(MpegAudio, RewindDecodesTheSameAgainAndSetTimeCountsSamples)
{
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(plain_audio().bytes));
    AudioDecoded first = decode_audio_all(*audio);
    mpeg_audio_rewind(*audio);
    EXPECT_EQ(mpeg_audio_time(*audio), 0.0);
    AudioDecoded second = decode_audio_all(*audio);
    // Compared for exact equality: filter history left over from the first pass would change the
    // first samples of the second.
    EXPECT_EQ(first.interleaved, second.interleaved);
    EXPECT_EQ(first.times, second.times);

    mpeg_audio_rewind(*audio);
    mpeg_audio_set_time(*audio, 0.5);
    // 0.5 s * 48000 = 24000. The next frame carries that time, and the clock then moves on by 1152
    // samples to 25152.
    EXPECT_EQ(audio->samples_decoded, 24000);
    const MpegSamples* samples = mpeg_audio_decode(*audio);
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->time, 0.5);
    EXPECT_DOUBLE_EQ(mpeg_audio_time(*audio), 25152.0 / 48000.0);
}

// Frames split across loads of a few bytes come out as from one block.
TEST(MpegAudio, FramesSplitAcrossLoads)
{
    const AudioBytes& bytes = plain_audio().bytes;
    auto whole = mpeg_audio_create(mpeg_buffer_from_memory(bytes));
    AudioDecoded expected = decode_audio_all(*whole);

    // Smaller than one 576-byte frame, so the buffer has to grow while a frame is gathered.
    auto ring = mpeg_buffer_with_capacity(64);
    std::size_t fed = 0;
    // Set before the decoder is created, because create already reads in search of a header.
    // Pieces of 7 bytes do not divide 576, so the frame borders fall at changing places within
    // them. Without the end signal on an empty piece the stream would never end.
    mpeg_buffer_set_load(*ring, [&bytes, &fed](MpegBuffer& buffer) {
        std::size_t piece = std::min<std::size_t>(7, bytes.size() - fed);
        if (piece == 0) {
            mpeg_buffer_signal_end(buffer);
            return;
        }
        mpeg_buffer_write(buffer, std::span<const std::uint8_t>(bytes.data() + fed, piece));
        fed += piece;
    });
    auto audio = mpeg_audio_create(*ring);
    AudioDecoded split;
    // Nulls are passed over uncounted here, unlike in decode_audio_all, so a decode that still
    // waits for data is no failure. The ring stays owned by the test and, declared first, outlives
    // the decoder.
    for (int guard = 0; guard < 1000000 && !mpeg_audio_has_ended(*audio); ++guard) {
        if (const MpegSamples* samples = mpeg_audio_decode(*audio)) {
            split.interleaved.insert(split.interleaved.end(), samples->interleaved.begin(),
                                     samples->interleaved.end());
            split.times.push_back(samples->time);
        }
    }
    EXPECT_EQ(split.times, expected.times);
    EXPECT_EQ(split.interleaved, expected.interleaved);
}

} // namespace
