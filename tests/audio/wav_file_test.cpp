#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "support/test_support.h"

namespace {

void put16(std::string& s, std::uint32_t v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

std::string chunk(const char* id, const std::string& body, std::uint32_t size_field)
{
    std::string s(id, 4);
    put32(s, size_field);
    s += body;
    return s;
}

std::string chunk(const char* id, const std::string& body)
{
    return chunk(id, body, std::uint32_t(body.size()));
}

std::string fmt_body(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                     std::uint32_t align)
{
    std::string s;
    put16(s, tag);
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * align);
    put16(s, align);
    put16(s, bits);
    return s;
}

std::string riff(const std::string& chunks)
{
    std::string s = "RIFF";
    put32(s, std::uint32_t(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

std::string pcm16(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        put16(s, std::uint32_t(std::uint16_t(v)));
    return s;
}

std::string floats(std::initializer_list<float> values)
{
    std::string s;
    for (float v : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        put32(s, bits);
    }
    return s;
}

} // namespace

TEST(WavFile, HeadersAndSamples)
{
    const std::string mono16 = fmt_body(1, 1, 22050, 16, 2);
    std::string extensible = fmt_body(0xFFFE, 1, 48000, 32, 4);
    put16(extensible, 22);
    put16(extensible, 32);
    put32(extensible, 4);
    put16(extensible, 3);
    extensible += std::string(14, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<std::int16_t> samples;
        std::int32_t rate;
        bool python_reads = false; // an integer PCM layout Python's wave module takes as it is
    };
    const Case cases[] = {
        {"plain",
         riff(chunk("fmt ", mono16) + chunk("data", pcm16({1, -2, 300}))),
         true,
         {1, -2, 300},
         22050,
         true},
        {"a list chunk between",
         riff(chunk("fmt ", mono16) + chunk("LIST", "abcd") + chunk("data", pcm16({5}))),
         true,
         {5},
         22050,
         true},
        {"data before fmt", riff(chunk("data", pcm16({7, 8})) + chunk("fmt ", mono16)), true, {7, 8}, 22050},
        {"an odd chunk and its pad",
         riff(chunk("fmt ", mono16) + chunk("junk", "abc") + std::string(1, '\0') +
              chunk("data", pcm16({9}))),
         true,
         {9},
         22050,
         true},
        {"data size 0: the rest",
         riff(chunk("fmt ", mono16) + chunk("data", pcm16({1, 2}), 0)),
         true,
         {1, 2},
         22050},
        {"data size of all ones",
         riff(chunk("fmt ", mono16) + chunk("data", pcm16({3}), 0xFFFFFFFF)),
         true,
         {3},
         22050},
        {"data past the end",
         riff(chunk("fmt ", mono16) + chunk("data", pcm16({4, 5}), 100)),
         true,
         {4, 5},
         22050},
        {"truncated to whole frames",
         riff(chunk("fmt ", mono16) + chunk("data", pcm16({6}) + "x", 100)),
         true,
         {6},
         22050},
        {"8-bit",
         riff(chunk("fmt ", fmt_body(1, 1, 8000, 8, 1)) + chunk("data", std::string("\x00\x80\xff\x00", 4))),
         true,
         {-32768, 0, 32512, -32768},
         8000,
         true},
        {"24-bit stereo",
         riff(chunk("fmt ", fmt_body(1, 2, 44100, 24, 6)) + chunk("data", "\x11\x22\x33\x44\x55\x66")),
         true,
         {0x3322, 0x6655},
         44100,
         true},
        {"32-bit",
         riff(chunk("fmt ", fmt_body(1, 1, 44100, 32, 4)) + chunk("data", "\x11\x22\x33\x84")),
         true,
         {std::int16_t(0x8433)},
         44100,
         true},
        {"float",
         riff(chunk("fmt ", fmt_body(3, 1, 48000, 32, 4)) + chunk("data", floats({0.5f, 1.5f, -2.0f}))),
         true,
         {16384, 32767, -32767},
         48000},
        // 0x1.0042p-6 x 32767 = 512.49998..., so 512 (a float product reads 512.5 and gives 513)
        {"float just below a half",
         riff(chunk("fmt ", fmt_body(3, 1, 48000, 32, 4)) + chunk("data", floats({0x1.0042p-6f}))),
         true,
         {512},
         48000},
        {"float with an 18-byte fmt and a fact chunk",
         riff(chunk("fmt ", fmt_body(3, 1, 48000, 32, 4) + std::string(2, '\0')) +
              chunk("fact", std::string("\x01\0\0\0", 4)) + chunk("data", floats({-0.25f}))),
         true,
         {-8192},
         48000},
        {"extensible float",
         riff(chunk("fmt ", extensible) + chunk("data", floats({0.5f}))),
         true,
         {16384},
         48000},
        {"three channels",
         riff(chunk("fmt ", fmt_body(1, 3, 8000, 16, 6)) + chunk("data", pcm16({1, 2, 3}))),
         false,
         {},
         0},
        {"a bad block align",
         riff(chunk("fmt ", fmt_body(1, 1, 8000, 16, 4)) + chunk("data", pcm16({1, 2}))),
         false,
         {},
         0},
        {"no data chunk", riff(chunk("fmt ", mono16)), false, {}, 0},
        {"no fmt chunk", riff(chunk("data", pcm16({1}))), false, {}, 0},
        {"not RIFF",
         "RIFX" + riff(chunk("fmt ", mono16) + chunk("data", pcm16({1}))).substr(4),
         false,
         {},
         0},
        {"12-bit",
         riff(chunk("fmt ", fmt_body(1, 1, 8000, 12, 2)) + chunk("data", pcm16({1}))),
         false,
         {},
         0},
    };
    qt_test::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = (dir / "case.wav").string();
        qt_test::write_file(path, c.bytes);
        WavInfo info;
        std::vector<std::int16_t> samples;
        EXPECT_EQ(read_wav_samples(path, info, samples), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(samples, c.samples) << c.name;
            EXPECT_EQ(info.rate, c.rate) << c.name;
        }
        if (c.python_reads && !std::string(QT_NUMPY_PYTHON).empty()) {
            const std::string fields = (dir / "fields.txt").string();
            const std::string run = std::string(QT_NUMPY_PYTHON) + " " + QT_AUDIO_TEST_DIR +
                                    "/wav_fields.py " + path + " > " + fields;
            ASSERT_EQ(std::system(run.c_str()), 0) << c.name;
            const std::string expected = std::to_string(info.channels) + " " + std::to_string(info.rate) +
                                         " " + std::to_string(info.bits / 8) + " " +
                                         std::to_string(samples.size() / std::size_t(info.channels)) + "\n";
            EXPECT_EQ(qt_test::read_file(fields), expected) << c.name;
        }
    }
    WavInfo info;
    std::vector<std::int16_t> samples;
    EXPECT_FALSE(read_wav_samples((dir / "missing.wav").string(), info, samples));
}
