/*
 * Checks the text written for one motion curve and how far the key and value cursors move while it
 * is written. A table of hand-made curves goes through the reader object, a few calls go through
 * the form that takes the cursors and the ok flag by reference, and sixty random curves are
 * compared with a Python model. They share one layout: a 16-bit header at the key cursor, its
 * times right after it, and floats at a separate value cursor. Reads past the buffer have a
 * defined result: zeros are written, ok is cleared and the cursors still move by the full size.
 */
#include "extract/motion/motion_curve_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// A key stream at 2 and a value stream at 64 in one buffer.
struct CurveBytes {
    // The 64 zero bytes end where the value stream starts, so a curve without values has nothing
    // to read past the end.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(64, 0);

    void u16(std::uint32_t at, std::uint16_t v)
    {
        grow(at + 2);
        std::memcpy(bytes.data() + at, &v, 2);
    }
    void f32(std::uint32_t at, float v)
    {
        grow(at + 4);
        std::memcpy(bytes.data() + at, &v, 4);
    }
    // Only lengthens, filling with zeros, so puts can come in any order without cutting off
    // earlier ones.
    void grow(std::size_t n)
    {
        if (bytes.size() < n) {
            bytes.resize(n, 0);
        }
    }
};

// The header's top three bits are the kind and its low 13 bits the key count n: 0x4003 is kind
// 0x4000 with three keys. The text shows the kind without the count.
struct CurveCase {
    const char* what;
    std::uint32_t at; // where the header is put
    std::uint16_t header;
    std::vector<std::uint16_t> times;
    std::vector<float> values;
    std::size_t size; // bytes kept; 0 keeps what was built
    // Kept apart from at, so a row can start past the buffer (200) or at no curve (0) while a good
    // header still lies at 2.
    std::uint32_t key;
    float scale;
    const char* text;
    // Two bytes for the header and two for each time: 0x4003 ends at 2 + 2 + 6 = 10. Kind 0 stores
    // no times, so n 5 ends at 4.
    std::uint32_t key_after;
    // Counted from 64, four bytes a float: the seven values of 0xC002 end at 64 + 28 = 92.
    std::uint32_t value_after;
    bool ok;
};

// In the row cut to 72 bytes only two floats fit after 64, so the third is written as 0 and the
// cursor still ends at 76. In the row at 62 the header just fits in 64 bytes, and its three times
// and four values all read as 0.
const CurveCase kCurveCases[] = {
    {"kind 0, no keys", 2, 0x0000, {}, {}, 0, 2, 1, "(curve 0x0 (times) (values))", 4, 64, true},
    {"kind 0, n 5: one value, no times",
     2,
     0x0005,
     {},
     {2.5f},
     0,
     2,
     1,
     "(curve 0x0 (times) (values 2.5))",
     4,
     68,
     true},
    {"kind 0x2000",
     2,
     0x2002,
     {0, 7},
     {1, 2, 3},
     0,
     2,
     1,
     "(curve 0x2000 (times 0 7) (values 1 2 3))",
     8,
     76,
     true},
    {"kind 0x4000",
     2,
     0x4003,
     {0, 15, 30},
     {0, 0.25f, 1, 1.5f},
     0,
     2,
     1,
     "(curve 0x4000 (times 0 15 30) (values 0 0.25 1 1.5))",
     10,
     80,
     true},
    {"kind 0x6000", 2, 0x6001, {9}, {4, 5}, 0, 2, 1, "(curve 0x6000 (times 9) (values 4 5))", 6, 72, true},
    {"kind 0x8000",
     2,
     0x8001,
     {1},
     {1, 2, 3},
     0,
     2,
     1,
     "(curve 0x8000 (times 1) (values 1 2 3))",
     6,
     76,
     true},
    {"kind 0xa000",
     2,
     0xA001,
     {65535},
     {1, 2, 3},
     0,
     2,
     1,
     "(curve 0xa000 (times 65535) (values 1 2 3))",
     6,
     76,
     true},
    {"kind 0xc000, n 2: 7 values",
     2,
     0xC002,
     {1, 2},
     {1, 2, 3, 4, 5, 6, 7},
     0,
     2,
     1,
     "(curve 0xc000 (times 1 2) (values 1 2 3 4 5 6 7))",
     8,
     92,
     true},
    {"kind 0xe000, n 3: 8 values",
     2,
     0xE003,
     {1, 2, 3},
     {1, 2, 3, 4, 5, 6, 7, 8},
     0,
     2,
     1,
     "(curve 0xe000 (times 1 2 3) (values 1 2 3 4 5 6 7 8))",
     10,
     96,
     true},
    {"negated by the scale",
     2,
     0x4001,
     {3},
     {0.5f, -2},
     0,
     2,
     -1,
     "(curve 0x4000 (times 3) (values -0.5 2))",
     6,
     72,
     true},
    {"0.1 in nine digits",
     2,
     0x0001,
     {},
     {0.1f},
     0,
     2,
     1,
     "(curve 0x0 (times) (values 0.100000001))",
     4,
     68,
     true},
    {"-0, and zero after scaling",
     2,
     0x2001,
     {1},
     {-0.0f, 0.0f},
     0,
     2,
     -1,
     "(curve 0x2000 (times 1) (values 0 0))",
     6,
     72,
     true},
    {"values past the end: 0, full advance",
     2,
     0x4002,
     {1, 2},
     {1, 2, 3},
     72,
     2,
     1,
     "(curve 0x4000 (times 1 2) (values 1 2 0))",
     8,
     76,
     false},
    {"times past the end",
     62,
     0x2003,
     {},
     {},
     64,
     62,
     1,
     "(curve 0x2000 (times 0 0 0) (values 0 0 0 0))",
     70,
     80,
     false},
    {"header past the end", 2, 0x2003, {}, {}, 0, 200, 1, "(curve 0x0 (times) (values))", 202, 64, false},
    {"key cursor 0", 2, 0x2003, {1, 2, 3}, {1, 2, 3, 4}, 0, 0, 1, "(none)", 0, 64, true},
};

} // namespace

// Curves of a track lie one after another, so a wrong advance would spoil the next curve even
// where this text is right.
TEST(MotionCurve, WritesEveryKindAndAdvancesByTheFullSize)
{
    for (const CurveCase& c : kCurveCases) {
        CurveBytes b;
        b.u16(c.at, c.header);
        for (std::size_t j = 0; j < c.times.size(); ++j) {
            b.u16(static_cast<std::uint32_t>(c.at + 2 + 2 * j), c.times[j]);
        }
        for (std::size_t j = 0; j < c.values.size(); ++j) {
            b.f32(static_cast<std::uint32_t>(64 + 4 * j), c.values[j]);
        }
        // Must follow the puts, since a later put would grow the buffer again.
        if (c.size != 0) {
            b.bytes.resize(c.size);
        }
        extract::MotionCurveReader reader{&b.bytes, c.key, 64, true};
        EXPECT_EQ(extract::write_motion_curve(reader, c.scale), c.text) << c.what;
        EXPECT_EQ(reader.key, c.key_after) << c.what;
        EXPECT_EQ(reader.value, c.value_after) << c.what;
        EXPECT_EQ(reader.ok, c.ok) << c.what;
    }
}

TEST(MotionCurve, AtKeepsOkClearedOnceAndLeavesNoCurveAlone)
{
    CurveBytes b;
    b.u16(2, 0x0001);
    b.f32(64, 1.0f);
    std::uint32_t key = 2;
    std::uint32_t value = 64;
    // Starts false, as if an earlier curve had already run past the end.
    bool ok = false;
    EXPECT_EQ(extract::write_motion_curve_at(b.bytes, key, value, ok, 1), "(curve 0x0 (times) (values 1))");
    EXPECT_FALSE(ok) << "a clean read never sets ok again";
    EXPECT_EQ(key, 4u);
    EXPECT_EQ(value, 68u);

    // A key of 0 means no curve: neither cursor moves, and it doesn't count as a failed read.
    ok = true;
    key = 0;
    value = 64;
    EXPECT_EQ(extract::write_motion_curve_at(b.bytes, key, value, ok, 1), "(none)");
    EXPECT_TRUE(ok);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(value, 64u);

    // The buffer has 68 bytes, so the header reads as 0 and gives no times or values. The key
    // cursor still steps over its two bytes.
    key = 1000;
    EXPECT_EQ(extract::write_motion_curve_at(b.bytes, key, value, ok, 1), "(curve 0x0 (times) (values))");
    EXPECT_FALSE(ok);
    EXPECT_EQ(key, 1002u);
}

TEST(MotionCurve, RandomCurvesMatchThePythonModel)
{
    std::mt19937 random(127);
    std::vector<std::uint8_t> bytes(600);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    // Headers with small key counts, so most curves end inside and some don't.
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < 60; ++i) {
        // From 1 to 640: never 0, which would mean no curve, and at times past the 600 bytes, so
        // some headers can't be read.
        const std::uint32_t at = random() % 640 + 1;
        if (at + 2 <= bytes.size()) {
            const std::uint16_t header = static_cast<std::uint16_t>((random() & 0xE000) | (random() % 12));
            std::memcpy(bytes.data() + at, &header, 2);
        }
        keys.push_back(at);
    }
    // Put after the headers, so no header can overwrite them. Every third curve below starts its
    // values at 400 to read them.
    std::vector<float> floats = {0.1f, -0.0f, 1e-30f, 3.25e20f, -7.5f};
    for (std::size_t i = 0; i < floats.size(); ++i) {
        std::memcpy(bytes.data() + 400 + 4 * i, &floats[i], 4);
    }
    qt_test::TempDir dir;
    // Saved only once the bytes are final, so the model reads the same buffer as the calls below.
    qt_test::write_file(dir / "curves.bin", std::string(bytes.begin(), bytes.end()));
    std::string args;
    std::vector<std::string> ours;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::uint32_t key = keys[i];
        std::uint32_t value = i % 3 == 0 ? 400 : static_cast<std::uint32_t>(random() % 620);
        const float scale = i % 2 == 0 ? 1.0f : -1.0f;
        // Must be built before the call, which moves key and value on from their starting points.
        args += " " + std::to_string(key) + " " + std::to_string(value) + " " + (scale > 0 ? "1" : "-1");
        bool ok = true;
        const std::string text = extract::write_motion_curve_at(bytes, key, value, ok, scale);
        ours.push_back(text + " " + std::to_string(key) + " " + std::to_string(value) + " " +
                       (ok ? "1" : "0"));
    }
    int status = 0;
    // One run of the model takes all the curves and answers with a line for each, in the order of
    // the arguments.
    const std::string model =
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_MOTION_MODEL +
                                      "' curve '" + (dir / "curves.bin").string() + "'" + args,
                                  status);
    ASSERT_EQ(status, 0);
    std::istringstream lines(model);
    std::string line;
    for (const std::string& text : ours) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(text, line);
    }
}
