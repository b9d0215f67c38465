/*
 * Checks the reader that turns packed curves into text while walking two streams, one of 16-bit
 * headers and times and one of float values. The reader's two addresses are its state: each call
 * must move them by exactly what the curve used, because the next curve starts there. Fixed cases
 * pin the text and both moves, a set reads three curves in turn, and a long random run is compared
 * with a separate Python model.
 */
#include "extract/scenes/xbe_curve_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// The streams lie 0x10000 bytes apart. The random test stays well inside that: 300 curves of at
// most 7 key words take 4200 bytes.
constexpr std::uint32_t kCurveKeys = 0x380000;
constexpr std::uint32_t kCurveValues = 0x390000;

// A header holds the kind in its top three bits and the key count below: 0x8002 is kind 0x8000
// with 2 keys. The moved fields are the bytes each address must advance.
struct CurveCase {
    const char* name;
    std::uint32_t key_address;
    std::vector<std::uint16_t> keys; // header and times, poked at kCurveKeys
    std::vector<float> values;       // poked at kCurveValues
    float scale;
    const char* text;
    std::uint32_t key_moved;
    std::uint32_t value_moved;
};

// Two keys of kind 0x8000 take 2 + 2 * 2 = 6 key bytes and 2 * 2 + 1 = 5 values, 20 bytes, so the
// trailing 99 stays unread. Kind 0 has no times and at most one value, whatever its count. Key
// address 0 means no curve and moves nothing, whereas an unmapped header reads as 0 and still
// moves by 2. Zero is written without a sign, also after scaling by -1.
const CurveCase kCurveCases[] = {
    {"no curve", 0, {0x8002, 1, 2}, {1, 2, 3, 4, 5}, 1, "(none)", 0, 0},
    {"kind 0, no keys", kCurveKeys, {0x0000}, {7}, 1, "(curve 0x0 (times) (values))", 2, 0},
    {"kind 0, five keys", kCurveKeys, {0x0005, 9}, {1.5f, 3}, 1, "(curve 0x0 (times) (values 1.5))", 2, 4},
    {"kind 0x8000, two keys",
     kCurveKeys,
     {0x8002, 3, 65535},
     {0.5f, 1, 2, 0.1f, -3, 99},
     1,
     "(curve 0x8000 (times 3 65535) (values 0.5 1 2 0.1 -3))",
     6,
     20},
    {"kind 0xE000",
     kCurveKeys,
     {0xE001, 9},
     {1, 2, 3, 4},
     1,
     "(curve 0xe000 (times 9) (values 1 2 3 4))",
     4,
     16},
    {"kind 0xC000",
     kCurveKeys,
     {0xC001, 0},
     {1, 2, 3, 4},
     1,
     "(curve 0xc000 (times 0) (values 1 2 3 4))",
     4,
     16},
    {"scale -1", kCurveKeys, {0x2001, 4}, {2.5f, 0.0f}, -1, "(curve 0x2000 (times 4) (values -2.5 0))", 4, 8},
    {"negative zero, scale 1",
     kCurveKeys,
     {0x2001, 4},
     {-0.0f, 1},
     1,
     "(curve 0x2000 (times 4) (values 0 1))",
     4,
     8},
    {"nine digits", kCurveKeys, {0x2000}, {1.0000001f}, 1, "(curve 0x2000 (times) (values 1.0000001))", 2, 4},
    {"unmapped header", 0x10, {}, {}, 1, "(curve 0x0 (times) (values))", 2, 0},
};

TEST(XbeCurveReader, WritesEachCaseAndMovesByItsSize)
{
    for (const CurveCase& c : kCurveCases) {
        XbeImage xbe = game_tables_xbe();
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            poke_u16(xbe, kCurveKeys + 2 * static_cast<std::uint32_t>(i), c.keys[i]);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            poke_f32(xbe, kCurveValues + 4 * static_cast<std::uint32_t>(i), c.values[i]);
        extract::XbeCurveReader reader{xbe, c.key_address, kCurveValues};
        EXPECT_EQ(extract::write_curve(reader, c.scale), c.text) << c.name;
        EXPECT_EQ(reader.key_address, c.key_address + c.key_moved) << c.name;
        EXPECT_EQ(reader.value_address, kCurveValues + c.value_moved) << c.name;
    }
}

TEST(XbeCurveReader, UnmappedValuesReadZero)
{
    XbeImage xbe = game_tables_xbe();
    // Kind 0x4000 with one key has two values, so the value address goes from 0x20 to 0x28
    // although nothing is mapped there.
    poke_u16(xbe, kCurveKeys, 0x4001);
    poke_u16(xbe, kCurveKeys + 2, 12);
    extract::XbeCurveReader reader{xbe, kCurveKeys, 0x20};
    EXPECT_EQ(extract::write_curve(reader, -1), "(curve 0x4000 (times 12) (values 0 0))");
    EXPECT_EQ(reader.value_address, 0x28u);
}

TEST(XbeCurveReader, ASetReadsThreeCurvesInTurn)
{
    XbeImage xbe = game_tables_xbe();
    // Splits into 0x2001 5, then 0x0001, then 0x6001 8. These take two, one and two of the values
    // below, and the scales 1, -1, -1 turn them into 1 2, -3 and -4 5.
    const std::uint16_t keys[] = {0x2001, 5, 0x0001, 0x6001, 8};
    for (std::uint32_t i = 0; i < 5; ++i)
        poke_u16(xbe, kCurveKeys + 2 * i, keys[i]);
    const float values[] = {1, 2, 3, 4, -5};
    for (std::uint32_t i = 0; i < 5; ++i)
        poke_f32(xbe, kCurveValues + 4 * i, values[i]);
    extract::XbeCurveReader reader{xbe, kCurveKeys, kCurveValues};
    EXPECT_EQ(
        extract::write_curve_set(reader, "translate", 1, -1, -1),
        "\n    (translate\n      (curve 0x2000 (times 5) (values 1 2))\n      (curve 0x0 (times) (values "
        "-3))\n      (curve 0x6000 (times 8) (values -4 5)))");
    extract::XbeCurveReader none{xbe, 0, kCurveValues};
    EXPECT_EQ(extract::write_curve_set(none, "rotate", 1, -1, -1),
              "\n    (rotate\n      (none)\n      (none)\n      (none))");
    EXPECT_EQ(none.value_address, kCurveValues);
}

// Random runs of curves of every kind, read in turn, against the Python model.
TEST(XbeCurveReader, RandomCurvesMatchThePythonModel)
{
    // The fixed seed repeats the run. The real distribution may differ between standard libraries,
    // which does no harm, as both sides read the same bytes.
    std::mt19937 random(131);
    std::vector<std::uint8_t> keys;
    std::vector<std::uint8_t> values;
    std::string scales;
    const auto put16 = [&](std::uint16_t v) {
        keys.push_back(static_cast<std::uint8_t>(v));
        keys.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const int curves = 300;
    for (int c = 0; c < curves; ++c) {
        const std::uint32_t kind = (random() % 8) << 13;
        const std::uint32_t n = random() % 7;
        put16(static_cast<std::uint16_t>(kind | n));
        // Kind 0 stores no times even when its count isn't zero; putting some here would shift all
        // later curves.
        if (kind != 0)
            for (std::uint32_t j = 0; j < n; ++j)
                put16(static_cast<std::uint16_t>(random()));
        // Values by kind. With n = 2 that is 1 for kind 0, 3 up to 0x6000, 5 up to 0xA000, 7 for
        // 0xC000 and 6 for 0xE000.
        const std::uint32_t count = kind == 0        ? (n != 0 ? 1 : 0)
                                    : kind <= 0x6000 ? n + 1
                                    : kind <= 0xA000 ? 2 * n + 1
                                    : kind == 0xC000 ? 3 * n + 1
                                                     : 2 * n + 2;
        for (std::uint32_t j = 0; j < count; ++j) {
            float v = 0;
            switch (random() % 4) {
            case 0: { // any finite bit pattern
                std::uint32_t bits = 0;
                // An exponent of all ones is infinity or NaN, so such bits are drawn again.
                do
                    bits = static_cast<std::uint32_t>(random());
                while ((bits & 0x7f800000u) == 0x7f800000u);
                std::memcpy(&v, &bits, 4);
                break;
            }
            case 1:
                v = static_cast<float>(static_cast<int>(random() % 2001) - 1000) / 10.0f;
                break;
            case 2:
                v = random() % 2 == 0 ? 0.0f : -0.0f;
                break;
            default:
                v = std::uniform_real_distribution<float>(-4, 4)(random);
            }
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, 4);
            for (int b = 0; b < 4; ++b)
                values.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
        }
        // One line per curve: it sets the scale for both sides and the number of curves read
        // below.
        scales += random() % 2 == 0 ? "1\n" : "-1\n";
    }
    XbeImage xbe = game_tables_xbe();
    poke_bytes(xbe, kCurveKeys, keys.data(), keys.size());
    poke_bytes(xbe, kCurveValues, values.data(), values.size());
    extract::XbeCurveReader reader{xbe, kCurveKeys, kCurveValues};
    std::string ours;
    std::istringstream scale_lines(scales);
    std::string scale;
    while (std::getline(scale_lines, scale))
        ours += extract::write_curve(reader, scale == "1" ? 1.0f : -1.0f) + "\n";
    // Ending exactly at the last byte shows that no curve took too much or too little.
    EXPECT_EQ(reader.key_address, kCurveKeys + keys.size());
    EXPECT_EQ(reader.value_address, kCurveValues + values.size());

    qt_test::TempDir dir;
    const std::filesystem::path input = dir / "curves.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // model opens it.
    std::ofstream(input) << tables_hex(std::string(keys.begin(), keys.end())) << "\n"
                         << tables_hex(std::string(values.begin(), values.end())) << "\n"
                         << scales;
    int status = 0;
    const std::string model = disc_test::command_output(
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_SCENE_CURVES_MODEL + "' '" + input.string() + "'",
        status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ours, model);
}

} // namespace
