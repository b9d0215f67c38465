// The four texts against an independent Python model over the same image bytes, with
// random values in every table the texts read.

#include <bit>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_props_text.h"
#include "extract/stages/stage_scene.h"
#include "stages_fixture.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

using stages_test::StagesXbe;

// Random words over a range, with a few zeros, both signed zeros of a float and -1 among them.
void model_fill(StagesXbe& x, std::mt19937& rng, std::uint32_t from, std::uint32_t to)
{
    // Whole words are written, so the length must be a multiple of 4; an empty range writes
    // nothing.
    for (std::uint32_t at = from; at < to; at += 4) {
        // Of 16 picks, 0 gives zero, 1 gives the sign bit alone, 2 to 7 a float in eighths from
        // -1250 to 1250 (a draw of 10003 gives 0.375), 8 to 10 an integer below 300, and the rest
        // keep the raw word, which may be a NaN as a float. The draws come from one generator in
        // sequence, so an added draw changes each later value of the image.
        const std::uint32_t pick = rng() % 16;
        std::uint32_t word = rng();
        if (pick == 0)
            word = 0;
        else if (pick == 1)
            word = 0x80000000u;
        else if (pick < 8)
            word = std::bit_cast<std::uint32_t>(static_cast<float>(static_cast<int>(rng() % 20001) - 10000) /
                                                8.0f);
        else if (pick < 11)
            word = rng() % 300;
        x.u32(at, word);
    }
}

// A size of 0 returns the allocator's current address without moving it, so the next allocation
// gets the same address.
std::uint32_t model_random_rows(StagesXbe& x, std::mt19937& rng, std::uint32_t size)
{
    const std::uint32_t at = x.room(size);
    model_fill(x, rng, at, at + size);
    return at;
}

// An image whose every stage table is random, its lists of bounded length.
StagesXbe model_image(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    StagesXbe x;
    // The fixed tables themselves, random.
    for (const auto& [from, to] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x2211BC, 0x221204},
                                                                                       {0x201408, 0x201428},
                                                                                       {0x201518, 0x201578},
                                                                                       {0x201578, 0x203574},
                                                                                       {0x203654, 0x203678},
                                                                                       {0x203740, 0x203768},
                                                                                       {0x280604, 0x280608},
                                                                                       {0x280CE8, 0x280D08},
                                                                                       {0x21C1B8, 0x21C2E8},
                                                                                       {0x21C64C, 0x21C6C8},
                                                                                       {0x22E278, 0x22E2A8},
                                                                                       {0x221274, 0x221350}})
        model_fill(x, rng, from, to);
    for (std::uint32_t s = 0; s < 8; ++s) {
        // Counts run from -2 to 4 and both arrays have six rows, so the longest list stays inside
        // them while zero and negative counts are tried too.
        const std::int32_t points = static_cast<std::int32_t>(rng() % 7) - 2;
        x.u32(0x2014B8 + 12 * s, model_random_rows(x, rng, 12 * 6));
        x.i32(0x2014B8 + 12 * s + 4, points);
        x.u32(0x2014B8 + 12 * s + 8, model_random_rows(x, rng, 4 * 6));
        const std::uint32_t objects = rng() % 6;
        const std::uint32_t rows = model_random_rows(x, rng, 16 * (objects + 1));
        // The end mark goes in after the random fill, which covers this last row as well. The two
        // arrays below have no end mark and take their length from this list.
        x.i32(rows + 16 * objects, -1);
        x.u32(0x221204 + 4 * s, rows);
        x.u32(0x221224 + 4 * s, model_random_rows(x, rng, 12 * objects));
        x.u32(0x221244 + 4 * s, model_random_rows(x, rng, 8 * objects));
        // The lighting record array, with room for variants -1 to 2 around it.
        const std::uint32_t records = model_random_rows(x, rng, 84 * 4) + 84;
        // The stored address is the second of four 84-byte records, so variant -1 is the start of
        // the allocation. The cast of 84 * v wraps for -1, and the unsigned sum then lands 84
        // bytes lower.
        for (int v = -1; v < 3; ++v) {
            const std::uint32_t name = x.room(16);
            std::string text;
            // At most 11 characters and the terminator, which fit the 16 bytes. The set has a
            // quote, a backslash and a non-ASCII byte; Z follows the hex escape because a digit
            // there would be read as part of it.
            for (std::uint32_t k = rng() % 12; k > 0; --k)
                text += static_cast<char>("ab \"\\\xe9Z9"[rng() % 8]);
            x.text(name, text);
            x.u32(records + static_cast<std::uint32_t>(84 * v), name);
        }
        x.u32(0x2013E8 + 4 * s, records);
        const std::uint32_t lamps = 24 * s + 0x281648;
        x.i32(lamps + 8, static_cast<std::int32_t>(rng() % 4));
        const std::uint32_t ranges = x.room(40);
        for (std::uint32_t z = 0; z < 5; ++z) {
            x.i32(ranges + 8 * z, static_cast<std::int32_t>(rng() % 3));
            // Starts run from 0 to 2 and ends from -2 to 4, so some pairs run backwards, such as 2
            // and -1, and no end passes the six rows allocated below.
            x.i32(ranges + 8 * z + 4, static_cast<std::int32_t>(rng() % 7) - 2);
        }
        x.u32(lamps + 12, ranges);
        x.u32(lamps + 16, model_random_rows(x, rng, 12 * 6));
        x.u32(lamps + 20, model_random_rows(x, rng, 24 * 6));
        const std::uint32_t props = rng() % 5;
        const std::uint32_t prop_rows = model_random_rows(x, rng, 52 * (props + 1));
        x.i32(prop_rows + 52 * props, -1);
        x.u32(0x22E550 + 4 * s, prop_rows);
        x.u32(0x22E570 + 4 * s, model_random_rows(x, rng, 432 * 16));
        x.u32(0x22E700 + 4 * s, model_random_rows(x, rng, 4 * 16));
    }
    // Seeds 1 to 4 give variants 0, 1, 2 and -1, so the four images together select each record
    // laid out above. The word lies above the allocator's start, but an image takes less than
    // 0x11000 bytes of room and stays far below it.
    x.i32(0x4168BC, static_cast<std::int32_t>(seed % 4) - 1);
    // Routes: a few addresses shared between rows, counts small (some negative).
    std::uint32_t routes[4];
    for (std::uint32_t& r : routes)
        r = model_random_rows(x, rng, 48 * 6);
    for (std::uint32_t r = 0; r < 31; ++r) {
        const std::uint32_t row = 0x21C2E8 + 28 * r;
        // The whole row is filled first, then its address and count are replaced by bounded
        // values; the other way round the fill would wipe them. A count of 4 names the fifth of a
        // route's six segments.
        model_fill(x, rng, row, row + 28);
        x.u32(row, routes[rng() % 4]);
        x.i32(row + 4, static_cast<std::int32_t>(rng() % 8) - 3);
    }
    // Both tables lie inside the range 0x21C64C to 0x21C6C8 filled at the start, so they must be
    // set after it. Values reach 5, the index of a route's last segment.
    for (std::uint32_t s = 0; s < 8; ++s) {
        x.u32(0x21C688 + 4 * s, routes[rng() % 4]);
        x.i32(0x21C6A8 + 4 * s, static_cast<std::int32_t>(rng() % 9) - 3);
    }
    return x;
}

// One image takes two ways: its raw bytes go to the Python script, and the same bytes, wrapped as
// an executable and parsed again, go to the extract writers.
TEST(StagesModel, FourTextsMatchThePythonModelOverRandomImages)
{
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const StagesXbe x = model_image(seed);
        qt_test::TempDir dir;
        {
            // The inner scope closes the stream, so the bytes are on disk before the script opens
            // the file.
            std::ofstream image(dir / "image.bin", std::ios::binary);
            image.write(reinterpret_cast<const char*>(x.xbe.bytes.data()),
                        static_cast<std::streamsize>(x.xbe.bytes.size()));
        }
        int status = 0;
        // The script gets the image, its base address in hex without a prefix and the folder for
        // its four texts. Its standard output is the number of routes, compared at the end of the
        // loop.
        const std::string routes = disc_test::command_output(
            std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_STAGES_MODEL + "' '" +
                (dir / "image.bin").string() + "' 200000 '" + dir.path().string() + "'",
            status);
        ASSERT_EQ(status, 0);
        // The texts of the executable as the disc builder writes it and xbe_parse reads it.
        const XbeImage built = stages_test::stages_built_xbe(x);
        const std::pair<const char*, std::string> texts[] = {
            {"stage_scene.sexp", extract::write_stage_scene(built)},
            {"stage_lighting.sexp", extract::write_stage_lighting(built)},
            {"stage_props.sexp", extract::write_stage_props_text(built)},
            {"rand_table.sexp", extract::write_rand_table_text(built)},
        };
        // Comments are stripped from the extracted text alone; the model's files are compared as
        // they are.
        for (const auto& [name, text] : texts)
            EXPECT_EQ(stages_test::stages_without_comments(text), qt_test::read_file(dir / name)) << name;
        EXPECT_EQ(std::to_string(extract::stage_routes(built).size()) + "\n", routes);
    }
}

} // namespace
