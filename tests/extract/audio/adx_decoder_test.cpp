/*
 * Drives extract::decode_adx and extract::adx_coefficients with streams built byte by byte and
 * checks them against fixed values, a Python model and ffmpeg. The builders join a header and
 * 18-byte frames into a string, adx_decode runs it into a fresh AdxResult, and adx_samples_text
 * prints the outcome in the form the model prints, refusals included, so both sides compare as
 * plain text. Model and ffmpeg runs pass streams through files in a temporary folder, so each
 * writing step has to come before the step that reads its file. Header refusals come before any
 * field is stored, while stream errors are found after the header fields have been filled in.
 */
#include "extract/audio/adx_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "audio_oracles.h"
#include "support/test_support.h"

namespace {

using audio_oracle::quoted;

// The streams are kept in std::string, whose char may be signed; the cast gives plain byte access.
// The pointer goes stale when the string grows, so the callers take it afresh for each byte.
// Nothing checks at against the size: the caller must have made the string long enough.
std::uint8_t* adx_at(std::string& bytes, std::size_t at)
{
    return reinterpret_cast<std::uint8_t*>(bytes.data()) + at;
}

// ADX fields are big-endian, so the high byte goes first. Bits above the low 16 are dropped by the
// casts: 0x12345 is stored as 23 45.
void adx_put_be16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    adx_at(bytes, at)[0] = std::uint8_t(value >> 8);
    adx_at(bytes, at)[1] = std::uint8_t(value);
}

// Two halves, the upper one first: 0x0001ABCD becomes 00 01 AB CD.
void adx_put_be32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    adx_put_be16(bytes, at, value >> 16);
    adx_put_be16(bytes, at + 2, value & 0xFFFF);
}

// A header whose "(c)CRI" starts at signature, then the data start.
std::string adx_header(std::uint32_t channels, std::uint32_t frames, std::size_t signature = 30,
                       std::uint8_t version = 3, std::uint32_t cutoff = 500, std::uint32_t rate = 48000)
{
    // The signature is the last thing before the audio, so the header is signature + 6 bytes long.
    // The field at 2 holds the data start less 4: with signature 30 it is 32, and the data begin
    // at 36, the end of this string. A signature under 13 would leave no room for byte 18.
    std::string h(signature + 6, '\0');
    h[0] = char(0x80);
    adx_put_be16(h, 2, std::uint32_t(signature + 2));
    h[4] = 3;
    h[5] = 18;
    h[6] = 4;
    h[7] = char(channels);
    adx_put_be32(h, 8, rate);
    adx_put_be32(h, 12, frames);
    adx_put_be16(h, 16, cutoff);
    h[18] = char(version);
    // Copied last because a low signature overlaps earlier fields and has to win: at 18 the "("
    // replaces the version at byte 18 and the "c" lands on the flags byte at 19.
    std::memcpy(h.data() + signature, "(c)CRI", 6);
    return h;
}

// One frame: the scale word, then 32 nibbles, the high one of each byte first.
std::string adx_frame(std::uint16_t word, const std::vector<int>& nibbles = {})
{
    // Two bytes of scale word and 16 bytes of packed nibbles make the 18. Nibbles not given stay
    // 0, and those past the 32nd are ignored. The mask folds signed values into four bits, so {7,
    // -8} and {7, 8} both pack as 0x78.
    std::string f(18, '\0');
    adx_put_be16(f, 0, word);
    for (std::size_t i = 0; i < nibbles.size() && i < 32; ++i)
        f[2 + i / 2] = char(std::uint8_t(f[2 + i / 2]) | (nibbles[i] & 15) << (i % 2 == 0 ? 4 : 0));
    return f;
}

// The frame index shifts the pattern, so frames taken in the wrong order or for the wrong channel
// give other samples: frame 0 starts 0, 3, 6 and frame 1 starts 5, 8, 11. As 3 and 16 share no
// factor, 16 nibbles in a row take all 16 values, the negative ones included.
std::string adx_frames(std::size_t count, std::uint16_t word = 0x0100)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<int> nibbles;
        for (int j = 0; j < 32; ++j)
            nibbles.push_back((int(i) * 5 + j * 3) % 16);
        out += adx_frame(word, nibbles);
    }
    return out;
}

struct AdxResult {
    bool ok = false;
    extract::AdxInfo info;
    std::string error;
};

AdxResult adx_decode(const std::string& bytes)
{
    AdxResult r;
    // A marker text, so that a test can tell an error string left alone from one that was cleared
    // or rewritten.
    r.error = "old text";
    r.ok = extract::decode_adx({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, r.info,
                               r.error);
    return r;
}

// The Python model's decoding of the same bytes, as the decoder's result would print.
std::string adx_model_text(qt_test::TempDir& dir, const std::string& bytes)
{
    // The same file is overwritten on each call, so one folder serves a whole table of cases.
    qt_test::write_file(dir / "model.adx", bytes);
    return audio_oracle::python_model("adx_model.py", "decode " + quoted(dir / "model.adx"));
}

// The form has to match the model's output exactly. A refusal becomes its message and a newline,
// and a successful decode without samples becomes a single newline, where the loop alone would
// give an empty string.
std::string adx_samples_text(const AdxResult& r)
{
    if (!r.ok)
        return r.error + "\n";
    std::ostringstream text;
    for (const std::int16_t s : r.info.samples)
        text << s << "\n";
    return r.info.samples.empty() ? "\n" : text.str();
}

} // namespace

TEST(AdxDecoder, HeaderRefusalsInTheirOrder)
{
    std::string encoding4 = adx_header(1, 1) + adx_frames(1);
    encoding4[4] = 4;
    std::string signature = adx_header(1, 1) + adx_frames(1);
    signature[1] = 1;
    std::string flags8 = adx_header(1, 1) + adx_frames(1);
    flags8[19] = 8;
    std::string both = flags8;
    both[5] = 16; // the layout is refused before the flags
    std::string three = adx_header(3, 1) + adx_frames(3);
    std::string no_cri = adx_header(1, 1) + adx_frames(1);
    no_cri[30] = 'C';
    std::string data_start_5 = adx_header(1, 0) + adx_frames(1);
    // The field is the data start less 4, so 1 means 5. That leaves fewer than the six bytes
    // "(c)CRI" takes up before the data.
    adx_put_be16(data_start_5, 2, 1);
    std::string data_start_past_end = adx_header(1, 0);
    // The header is 36 bytes long, so the field becomes 33 and the data start 37, one byte past
    // the end.
    adx_put_be16(data_start_past_end, 2, std::uint32_t(data_start_past_end.size()) - 3);
    // Long enough to pass as a header, but its data start field still says 36, beyond these 24
    // bytes.
    const std::string header24 = adx_header(1, 0).substr(0, 24);
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"23 bytes", adx_header(1, 0).substr(0, 23), "no ADX header"},
        {"24 bytes, data start beyond", header24, "unsupported ADX layout"},
        {"second byte not 0", signature, "no ADX header"},
        {"encoding 4", encoding4, "unsupported ADX layout"},
        {"three channels", three, "unsupported ADX layout"},
        {"no (c)CRI before the data", no_cri, "unsupported ADX layout"},
        {"data start 5", data_start_5, "unsupported ADX layout"},
        {"data start past the end", data_start_past_end, "unsupported ADX layout"},
        {"flags 8", flags8, "encrypted ADX (flags 8)"},
        {"frame size 16 and flags 8", both, "unsupported ADX layout"},
    };
    for (const Case& c : cases) {
        AdxResult r = adx_decode(c.bytes);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.info.channels, 0) << c.what << ": the record stays untouched";
        EXPECT_EQ(r.info.frames, 0u) << c.what;
        EXPECT_TRUE(r.info.samples.empty()) << c.what;
    }
    // 24 bytes whose data start at 24: "(c)CRI" then covers the version and flags bytes.
    EXPECT_EQ(adx_decode(adx_header(1, 0, 18)).error, "encrypted ADX (flags 99)");
}

TEST(AdxDecoder, LoopBlocksByVersionAndHeaderLength)
{
    struct Case {
        std::uint8_t version;
        std::size_t signature;
        bool read;
    };
    // Each pair sits on either side of a limit: the 20 bytes of the loop block must end before
    // "(c)CRI" starts. Version 3's block starts at 24, and 24 + 20 = 44; version 4's starts at 36,
    // and 36 + 20 = 56. Versions 5 and 2 have room enough at 60 and still report no loop.
    const Case cases[] = {{3, 43, false}, {3, 44, true},  {4, 55, false},
                          {4, 56, true},  {5, 60, false}, {2, 60, false}};
    for (const Case& c : cases) {
        std::string bytes = adx_header(2, 0, c.signature, c.version);
        // Versions other than 3 get version 4's block, which a version-5 reader must pass over.
        const std::uint32_t block = c.version == 3 ? 24 : 36;
        adx_put_be32(bytes, block, 1);
        // Start and end depend on the block's offset, so reading the wrong block cannot give the
        // right numbers: version 3 expects 124 and 524, version 4 expects 136 and 536.
        adx_put_be32(bytes, block + 4, 100 + block);
        adx_put_be32(bytes, block + 8, 9999); // the byte positions are not read
        adx_put_be32(bytes, block + 12, 500 + block);
        const AdxResult r = adx_decode(bytes);
        ASSERT_TRUE(r.ok) << int(c.version) << " " << c.signature << ": " << r.error;
        EXPECT_EQ(r.info.loop, c.read) << int(c.version) << " " << c.signature;
        EXPECT_EQ(r.info.loop_start, c.read ? 100 + block : 0) << int(c.version) << " " << c.signature;
        EXPECT_EQ(r.info.loop_end, c.read ? 500 + block : 0) << int(c.version) << " " << c.signature;
        EXPECT_EQ(r.info.version, c.version);
    }
    // Start and end are filled in while the flag word at 24 stays 0, so it is the flag alone that
    // decides, not the presence of values.
    std::string off = adx_header(1, 0, 44, 3);
    adx_put_be32(off, 28, 7);
    adx_put_be32(off, 36, 9);
    const AdxResult r = adx_decode(off);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.info.loop) << "a flag of 0";
}

TEST(AdxDecoder, CoefficientsTruncateTowardZero)
{
    struct Case {
        std::int32_t cutoff, rate, coef1, coef2;
    };
    // At 500 Hz and 48000 the ADX filter formula gives about 7400.3 and -3342.6. Cutting toward
    // zero yields -3342, where rounding or flooring would yield -3343. A rate of 0 has to give two
    // zeros instead of a division by zero, even when the cutoff is 0 as well.
    const Case cases[] = {{500, 48000, 7400, -3342},
                          {0, 48000, 8192, -4096},
                          {504, 48000, 7394, -3337},
                          {0, 0, 0, 0},
                          {500, 0, 0, 0}};
    for (const Case& c : cases) {
        const extract::AdxCoefficients k = extract::adx_coefficients(c.cutoff, c.rate);
        EXPECT_EQ(k.coef1, c.coef1) << c.cutoff << " Hz at " << c.rate;
        EXPECT_EQ(k.coef2, c.coef2) << c.cutoff << " Hz at " << c.rate;
    }
    std::string model;
    std::string ours;
    // All 48 pairs are gathered into two texts and compared once, so a failure shows every
    // differing line. The list includes cutoffs above half the rate, such as 20000 at 8000, and a
    // negative rate.
    for (const std::int32_t rate : {8000, 22050, 32000, 44100, 48000, -48000}) {
        for (const std::int32_t cutoff : {1, 100, 440, 500, 1000, 4000, 20000, 65535}) {
            model += audio_oracle::python_model("adx_model.py", "coefficients " + std::to_string(cutoff) +
                                                                    " " + std::to_string(rate));
            const extract::AdxCoefficients k = extract::adx_coefficients(cutoff, rate);
            ours += std::to_string(k.coef1) + " " + std::to_string(k.coef2) + "\n";
        }
    }
    EXPECT_EQ(ours, model);
}

TEST(AdxDecoder, FramesGroupsAndEndsAgainstThePythonModel)
{
    qt_test::TempDir dir;
    // Scale word 0x1FFF stands for a scale of 8192, the stored value plus one, and the nibbles 7
    // and 8 mean +7 and -8. Cutoff 0 gives the coefficients 8192 and -4096, which makes the
    // prediction strong enough to expose an unclamped history.
    std::string clamp = adx_header(1, 3, 30, 3, 0) + adx_frame(0x1FFF, {7, 8});
    struct Case {
        const char* what;
        std::string bytes;
        const char* error; // null: decodes
    };
    // A group is one frame per channel and carries 32 samples for each. 33 sample frames therefore
    // need two groups: two ADX frames in mono, four in stereo, with the rest of the last group
    // dropped. Cutting two frames to 35 bytes leaves the second one byte short. A scale word with
    // its top bit set is an end marker, allowed only once the promised sample frames are complete.
    const Case cases[] = {
        {"33 mono frames: two groups", adx_header(1, 33) + adx_frames(2), nullptr},
        {"33 stereo frames", adx_header(2, 33) + adx_frames(4), nullptr},
        {"a full group", adx_header(2, 64) + adx_frames(4), nullptr},
        {"end marker right after the last group", adx_header(2, 40) + adx_frames(4) + adx_frame(0x8001),
         nullptr},
        {"frames 0", adx_header(2, 0), nullptr},
        {"one frame short", adx_header(2, 33) + adx_frames(3), "ADX stream ends early"},
        {"a partial last frame", adx_header(1, 40) + adx_frames(2).substr(0, 35), "ADX stream ends early"},
        {"end marker before the last", adx_header(1, 40) + adx_frames(1) + adx_frame(0x8000),
         "ADX end marker before the last frame"},
        {"end marker on channel 1", adx_header(2, 10) + adx_frames(1) + adx_frame(0x8000) + adx_frames(2),
         "ADX end marker before the last frame"},
        {"clamped into the history", clamp, nullptr},
    };
    for (const Case& c : cases) {
        const AdxResult r = adx_decode(c.bytes);
        EXPECT_EQ(r.ok, c.error == nullptr) << c.what << ": " << r.error;
        if (c.error) {
            EXPECT_EQ(r.error, c.error) << c.what;
        } else {
            EXPECT_EQ(r.error, "old text") << c.what << ": success leaves the text";
        }
        // Failing cases are compared too, so the model has to refuse the same streams with the
        // same words.
        EXPECT_EQ(adx_samples_text(r), adx_model_text(dir, c.bytes)) << c.what;
    }
    // Without any audio the header fields must still reach the caller. Rate and cutoff differ from
    // adx_header's defaults so that a fixed value in the decoder would show.
    const AdxResult frames0 = adx_decode(adx_header(2, 0, 30, 3, 440, 22050));
    EXPECT_TRUE(frames0.info.samples.empty());
    EXPECT_EQ(frames0.info.channels, 2);
    EXPECT_EQ(frames0.info.rate, 22050);
    EXPECT_EQ(frames0.info.cutoff, 440);
    EXPECT_EQ(frames0.info.block_size, 18);
    EXPECT_EQ(frames0.info.encoding, 3);
    const AdxResult clamped = adx_decode(clamp);
    ASSERT_EQ(clamped.info.samples.size(), 3u);
    // 8192 x 7 clamps to 32767; then 8192 x -8 + (8192 x 32767 >> 12) only when the history
    // holds the clamped value.
    EXPECT_EQ(clamped.info.samples[0], 32767);
    // With 57344, the unclamped 8192 x 7, in the history, the sum would be -65536 + 114688 = 49152
    // and come out as 32767 instead of -2.
    EXPECT_EQ(clamped.info.samples[1], -2);
    const AdxResult two_groups = adx_decode(adx_header(2, 33) + adx_frames(4));
    EXPECT_EQ(two_groups.info.samples.size(), 66u);
}

TEST(AdxDecoder, AHugeFrameCountInASmallStreamAllocatesNothing)
{
    // A header of 36 bytes and three frames make 90; the resize adds ten zero bytes, too few for
    // another frame. The count asks for about 16 GiB of samples, so the length has to be checked
    // against the stream before any buffer is reserved.
    std::string bytes = adx_header(2, 0xFFFFFFFFu) + adx_frames(3);
    bytes.resize(100);
    const AdxResult r = adx_decode(bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "ADX stream ends early");
    EXPECT_EQ(r.info.samples.capacity(), 0u);
    // The header was valid, so its fields stay filled in although the decode failed.
    EXPECT_EQ(r.info.frames, 0xFFFFFFFFu);
}

TEST(AdxDecoder, ToneEncodedByTheFormatsRules)
{
    qt_test::TempDir dir;
    struct Tone {
        int channels, rate, frames, cutoff;
        double hz, amplitude;
    };
    // The lengths end inside a group: 4801 is 150 x 32 + 1, 2205 is 68 x 32 + 29 and 1000 is 31 x
    // 32 + 8. The last tone runs close to full scale with the strongest coefficients, those of
    // cutoff 0.
    const Tone tones[] = {{1, 48000, 4801, 500, 440, 12000},
                          {2, 22050, 2205, 500, 1000, 12000},
                          {2, 44100, 1000, 0, 300, 32000}};
    for (const Tone& t : tones) {
        std::ostringstream json;
        json << R"({"channels": )" << t.channels << R"(, "rate": )" << t.rate << R"(, "frames": )" << t.frames
             << R"(, "cutoff": )" << t.cutoff << R"(, "tone": )" << t.hz << R"(, "amplitude": )"
             << t.amplitude << "}";
        qt_test::write_file(dir / "tone.json", json.str());
        audio_oracle::python_model("adx_model.py",
                                   "encode " + quoted(dir / "tone.adx") + " " + quoted(dir / "tone.json"));
        const std::string bytes = qt_test::read_file(dir / "tone.adx");
        const AdxResult r = adx_decode(bytes);
        ASSERT_TRUE(r.ok) << json.str() << ": " << r.error;
        ASSERT_EQ(r.info.samples.size(), std::size_t(t.frames * t.channels));
        EXPECT_EQ(adx_samples_text(r), adx_model_text(dir, bytes)) << json.str();
        // The decoded tone stays near the one encoded: 20 dB of signal to error at least.
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < r.info.samples.size(); ++i) {
            // Samples are interleaved, so the integer quotient is the time step and the remainder
            // the channel. The channel number is added to the phase in radians, which sets the
            // second channel apart from the first and lets a swap show up as noise.
            const double frame = double(i / std::size_t(t.channels));
            const double channel = double(i % std::size_t(t.channels));
            const double want =
                std::round(t.amplitude * std::sin(2 * M_PI * t.hz * (frame / t.rate) + channel));
            signal += want * want;
            noise += (want - r.info.samples[i]) * (want - r.info.samples[i]);
        }
        // 20 dB means the error holds less than a hundredth of the tone's energy. The floor of 1
        // keeps the division defined if the decode is exact.
        EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 20.0) << json.str();
    }
}

// ffmpeg's adx encoder makes the streams; its decoder takes the raw scale word and rounded
// coefficients, so the comparison sets a cutoff where truncation and rounding agree and
// lowers each scale word by one in the copy the decoder under test reads.
TEST(AdxDecoder, FfmpegStreamsBitForBit)
{
    qt_test::TempDir dir;
    struct Case {
        int channels, rate, samples, cutoff;
    };
    const Case cases[] = {{1, 22050, 6615, 0},
                          {2, 48000, 12000, 504},
                          {2, 44100, 8821, 0},
                          {1, 32000, 32000, 0},
                          {1, 48000, 4803, 504}};
    for (const Case& c : cases) {
        const std::string seconds = std::to_string(double(c.samples) / c.rate);
        // The sine source is mono and "-ac 2" spreads it over both channels, so swapped channels
        // would go unseen here; the tone test above covers that.
        audio_oracle::run_tool(
            "ffmpeg -nostdin -v error -y -f lavfi -i 'sine=frequency=440:sample_rate=" +
            std::to_string(c.rate) + "' -af 'atrim=end_sample=" + std::to_string(c.samples) + "' -ac " +
            std::to_string(c.channels) + " -c:a adpcm_adx -f adx " + quoted(dir / "ff.adx"));
        const std::string cutoff = std::to_string(c.cutoff);
        audio_oracle::python_model("adx_model.py", "patch " + quoted(dir / "ff.adx") + " " +
                                                       quoted(dir / "theirs.adx") + " " + cutoff);
        // The decoder under test adds one to the stored scale word, as 0x1FFF giving 8192 shows,
        // so a word lowered by one brings it back to the scale ffmpeg uses. This copy also gets
        // the exact sample count, which the other patch call does not pass.
        audio_oracle::python_model("adx_model.py", "patch " + quoted(dir / "ff.adx") + " " +
                                                       quoted(dir / "ours.adx") + " " + cutoff + " " +
                                                       std::to_string(c.samples) + " lower");
        audio_oracle::run_tool("ffmpeg -nostdin -v error -y -i " + quoted(dir / "theirs.adx") +
                               " -f s16le -acodec pcm_s16le " + quoted(dir / "theirs.raw"));
        const std::string theirs = qt_test::read_file(dir / "theirs.raw");
        const AdxResult r = adx_decode(qt_test::read_file(dir / "ours.adx"));
        ASSERT_TRUE(r.ok) << c.rate << ": " << r.error;
        ASSERT_EQ(r.info.samples.size(), std::size_t(c.samples * c.channels)) << c.rate;
        // ffmpeg may return more than the requested samples, so a longer output is accepted and
        // just the common start is compared. The check also keeps memcmp from reading past the end
        // of theirs.
        ASSERT_GE(theirs.size(), r.info.samples.size() * 2) << c.rate;
        // A raw comparison of s16le data with int16_t values in memory, which holds on a
        // little-endian host.
        EXPECT_EQ(std::memcmp(theirs.data(), r.info.samples.data(), r.info.samples.size() * 2), 0)
            << c.channels << " channels at " << c.rate;
        EXPECT_EQ(r.info.rate, c.rate);
        EXPECT_EQ(r.info.channels, c.channels);
    }
}
