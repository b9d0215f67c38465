/*
 * Fills the executable's stage tables for eight selectors with random but consistent numbers.
 * Variable-sized lists are first built as bytes and put in the pool, and the fixed tables then get
 * their addresses and counts. An address of 0 from the pool means failure, and it is checked
 * before the address is written anywhere. The lighting variant has to be settled before the other
 * pool data, because the lighting addresses are worked out from it. Routes and shared tables come
 * last, and a failure at any step stops the rest.
 */
#include "make_test_disc/disc_stages.h"

#include "make_test_disc/disc_stage_assets.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kStagesOwner = "stages";
constexpr std::uint32_t kStagesVariant = 0x4168BC;
// Shapes for each selector. stages_add_props uses the count both to size the shape and type lists
// and to bound the shape numbers in its rows.
constexpr int kStagesShapeCounts[8] = {16, 16, 12, 12, 12, 12, 6, 6};

// Appends numbers lowest byte first. The bytes only get an address once they are put in the pool.
struct StagesBytes {
    std::vector<std::uint8_t> bytes;

    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Takes 64 bits so a drawn number can go in without a cast, and keeps the low 32: -1 becomes
    // 0xFFFFFFFF.
    void i32(std::int64_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
};

// Steps of a quarter are exact in a float, and both ends can come up.
float stages_quarters(DiscRandom& random, int lo, int hi)
{
    return static_cast<float>(random.range(4 * lo, 4 * hi)) / 4.0f;
}

// Three floats a point, 12 bytes in all; a count of 0 adds nothing.
void stages_points(StagesBytes& out, DiscRandom& random, int count)
{
    for (int k = 0; k < 3 * count; ++k)
        out.f32(stages_quarters(random, -300, 300));
}

// count int32 of [lo, hi] at the address.
bool stages_ints(TestXbe& xbe, DiscRandom& random, std::uint32_t address, int count, int lo, int hi)
{
    // Stops at the first write that fails; the numbers already written stay.
    for (int k = 0; k < count; ++k)
        if (!xbe.poke_u32(kStagesOwner, address + 4 * static_cast<std::uint32_t>(k),
                          static_cast<std::uint32_t>(random.range(lo, hi))))
            return false;
    return true;
}

// Builds one selector's lists, puts them in the pool and then writes their addresses and the
// entry-point count into the tables.
bool stages_add_scene(TestXbe& xbe, DiscRandom& random, std::uint32_t s)
{
    // At least one entry point, and as many yaws as points, since the table stores one count for
    // both lists.
    const auto points = static_cast<int>(random.range(1, 4));
    StagesBytes point_bytes;
    stages_points(point_bytes, random, points);
    StagesBytes yaws;
    for (int k = 0; k < points; ++k)
        yaws.f32(stages_quarters(random, -3, 3));
    const auto objects = static_cast<int>(random.range(0, 3));
    StagesBytes rows;
    StagesBytes lods;
    StagesBytes zones;
    // The three lists run side by side: object j owns 16 bytes of rows, 12 of lods and 5 of zones.
    for (int j = 0; j < objects; ++j) {
        rows.i32(random.range(0, 60));
        rows.i32(random.range(0, 3));
        rows.u32(static_cast<std::uint32_t>(random.range(0, 1)));
        rows.i32(random.range(0, 1));
        for (int k = 0; k < 3; ++k)
            lods.i32(random.range(-1, 5));
        for (int z = 0; z < 5; ++z)
            zones.bytes.push_back(static_cast<std::uint8_t>(random.range(0, 1)));
    }
    // -1 ends the rows, which works because an object's first number is 0 to 60. The other two
    // lists get a filler, so with no objects there is still something to put in the pool.
    rows.i32(-1);
    lods.i32(0);
    zones.bytes.push_back(0);
    // Lists of words are aligned to 4; the zone flags are single bytes and need no alignment.
    const std::uint32_t point_at = xbe.add_pool_bytes(kStagesOwner, point_bytes.bytes, 4);
    const std::uint32_t yaw_at = xbe.add_pool_bytes(kStagesOwner, yaws.bytes, 4);
    const std::uint32_t rows_at = xbe.add_pool_bytes(kStagesOwner, rows.bytes, 4);
    const std::uint32_t lods_at = xbe.add_pool_bytes(kStagesOwner, lods.bytes, 4);
    const std::uint32_t zones_at = xbe.add_pool_bytes(kStagesOwner, zones.bytes, 1);
    // The checks run from left to right, so nothing is written if one of the addresses is 0, and
    // the random draws further along happen in a fixed order. The entry-point table has 12 bytes a
    // selector (points, count, yaws), so selector 3 starts at 0x2014DC. Its eight rows end at
    // 0x201518, where the table of light directions begins.
    return point_at != 0 && yaw_at != 0 && rows_at != 0 && lods_at != 0 && zones_at != 0 &&
           xbe.poke_u32(kStagesOwner, 0x2211C4 + 4 * s, static_cast<std::uint32_t>(random.range(0, 40))) &&
           xbe.poke_u32(
               kStagesOwner, 0x2211E4 + 4 * s,
               static_cast<std::uint32_t>(kTestDiscGridRows[static_cast<std::size_t>(random.range(0, 3))])) &&
           xbe.poke_u32(kStagesOwner, 0x2014B8 + 12 * s, point_at) &&
           xbe.poke_u32(kStagesOwner, 0x2014B8 + 12 * s + 4, static_cast<std::uint32_t>(points)) &&
           xbe.poke_u32(kStagesOwner, 0x2014B8 + 12 * s + 8, yaw_at) &&
           xbe.poke_u32(kStagesOwner, 0x221204 + 4 * s, rows_at) &&
           xbe.poke_u32(kStagesOwner, 0x221224 + 4 * s, lods_at) &&
           xbe.poke_u32(kStagesOwner, 0x221244 + 4 * s, zones_at);
}

// The lighting variant index sits in the pool section. When the pool hasn't reached it,
// zeros up to past it make it 0; otherwise it is whatever another owner's bytes hold there.
bool stages_variant(TestXbe& xbe, std::int32_t& variant)
{
    // The answer when no bytes are there yet or when zero is written below.
    variant = 0;
    for (const TestXbeSection& section : xbe.sections()) {
        // The whole word must lie inside the section's raw bytes, not just its first byte.
        if (kStagesVariant < section.virtual_address ||
            kStagesVariant + 4 > section.virtual_address + section.raw_size)
            continue;
        const std::uint32_t at = kStagesVariant - section.virtual_address;
        if (at >= section.pool_used) {
            // The zeros run from the end of the used part to the end of the word: with 100 bytes
            // used and the word at 120, 24 zeros cover 100 to 123. Alignment 1 keeps padding from
            // adding to that, and the section is named so that they land in this one.
            const std::vector<std::uint8_t> zeros(at + 4 - section.pool_used, 0);
            return xbe.add_pool_bytes(kStagesOwner, zeros, 1, section.name) != 0;
        }
        std::uint32_t word = 0;
        // Widening the byte before the shift keeps the top byte out of a signed int's sign bit.
        for (std::uint32_t k = 0; k < 4; ++k)
            word |= std::uint32_t{section.bytes[at + k]} << (8 * k);
        variant = static_cast<std::int32_t>(word);
        return true;
    }
    // No section's raw bytes hold the word, so it is written as 0 directly, to match the variant.
    return xbe.poke_u32(kStagesOwner, kStagesVariant, 0);
}

// The record array's address is the record less 84 variant, so the variant's record is this one.
bool stages_add_lighting(TestXbe& xbe, DiscRandom& random, std::uint32_t s, std::int32_t variant)
{
    const std::uint32_t name = xbe.add_string(kStagesOwner, "light_" + std::to_string(s));
    // The numbers below must come to 21 words, the 84 bytes that the address sum at the end counts
    // for one record.
    StagesBytes record;
    record.u32(name);
    record.u32(static_cast<std::uint32_t>(random.range(0, 0xFFFFFF)));
    record.f32(stages_quarters(random, 0, 1));
    record.f32(stages_quarters(random, 0, 100));
    // The range starts where the one before it ends, at 100, so this number can't be the smaller
    // of the two.
    record.f32(stages_quarters(random, 100, 900));
    record.i32(random.range(0, 3));
    record.u32(static_cast<std::uint32_t>(random.range(0, 0xFFFFFF)));
    record.f32(stages_quarters(random, 0, 1));
    record.f32(stages_quarters(random, 0, 1));
    for (int k = 0; k < 10; ++k)
        record.i32(random.range(0, 255));
    record.u32(static_cast<std::uint32_t>(random.range(0, 255)));
    record.f32(stages_quarters(random, 0, 10));
    const auto lamps = static_cast<int>(random.range(0, 3));
    StagesBytes ranges;
    // Both numbers of a pair lie in 0 to lamps and the second is no smaller than the first: with
    // two lamps and a first of 1, the second is 1 or 2.
    for (int z = 0; z < 5; ++z) {
        const std::int64_t first = random.range(0, lamps);
        ranges.i32(first);
        ranges.i32(random.range(first, lamps));
    }
    StagesBytes positions;
    // One position more than there are lamps, so the list isn't empty when there are none. The
    // lamp records below do the same, while the table gets the plain lamp count.
    stages_points(positions, random, lamps + 1);
    StagesBytes lamp_records;
    for (int j = 0; j <= lamps; ++j) {
        stages_points(lamp_records, random, 1);
        for (int k = 0; k < 3; ++k)
            lamp_records.f32(stages_quarters(random, 0, 1));
    }
    const std::uint32_t record_at = xbe.add_pool_bytes(kStagesOwner, record.bytes, 4);
    const std::uint32_t ranges_at = xbe.add_pool_bytes(kStagesOwner, ranges.bytes, 4);
    const std::uint32_t positions_at = xbe.add_pool_bytes(kStagesOwner, positions.bytes, 4);
    const std::uint32_t lamps_at = xbe.add_pool_bytes(kStagesOwner, lamp_records.bytes, 4);
    // Rows of 24 bytes; selector 2 is at 0x281678. Only the count and the three addresses, from
    // byte 8 on, are written.
    const std::uint32_t lamp_row = 0x281648 + 24 * s;
    // The subtraction is unsigned and may wrap, which the later addition undoes: for variant 2 a
    // record at 0x420000 is stored as 0x41FF58, and 2 * 84 leads back to it. The direction's y is
    // fixed at -1, so the vector can't have zero length whatever x and z are drawn.
    return name != 0 && record_at != 0 && ranges_at != 0 && positions_at != 0 && lamps_at != 0 &&
           xbe.poke_u32(kStagesOwner, 0x2013E8 + 4 * s,
                        record_at - 84u * static_cast<std::uint32_t>(variant)) &&
           xbe.poke_u32(kStagesOwner, 0x201408 + 4 * s,
                        static_cast<std::uint32_t>(random.range(0, 0xFFFFFF))) &&
           xbe.poke_f32(kStagesOwner, 0x201518 + 12 * s, stages_quarters(random, -1, 1)) &&
           xbe.poke_f32(kStagesOwner, 0x201518 + 12 * s + 4, -1.0f) &&
           xbe.poke_f32(kStagesOwner, 0x201518 + 12 * s + 8, stages_quarters(random, -1, 1)) &&
           xbe.poke_f32(kStagesOwner, 0x203740 + 4 * s, stages_quarters(random, 40, 120)) &&
           xbe.poke_u8(kStagesOwner, 0x203760 + s, static_cast<std::uint8_t>(random.range(0, 1))) &&
           xbe.poke_u32(kStagesOwner, lamp_row + 8, static_cast<std::uint32_t>(lamps)) &&
           xbe.poke_u32(kStagesOwner, lamp_row + 12, ranges_at) &&
           xbe.poke_u32(kStagesOwner, lamp_row + 16, positions_at) &&
           xbe.poke_u32(kStagesOwner, lamp_row + 20, lamps_at);
}

// Adds up to three prop rows with the shapes and types they choose from. A row has 13 words, 52
// bytes.
bool stages_add_props(TestXbe& xbe, DiscRandom& random, std::uint32_t s)
{
    StagesBytes rows;
    // The count is drawn once, at the start, and may be 0, which leaves just the end row.
    for (auto k = random.range(0, 3); k > 0; --k) {
        rows.i32(random.range(0, 30));
        rows.i32(random.range(-1, 30));
        stages_points(rows, random, 1);
        for (int r = 0; r < 3; ++r)
            rows.f32(stages_quarters(random, -3, 3));
        for (int c = 0; c < 3; ++c)
            rows.i32(random.range(-20, 20));
        // -1 or a shape this selector has: selector 7 has 6 shapes, so the highest is 5.
        rows.i32(random.range(-1, kStagesShapeCounts[s] - 1));
        rows.i32(random.range(-1, 3));
    }
    // The end row is full-sized, -1 and twelve zeros, so the list stays a whole number of rows.
    // Real rows begin with 0 to 30.
    rows.i32(-1);
    for (int k = 0; k < 12; ++k)
        rows.u32(0);
    StagesBytes shapes;
    StagesBytes types;
    // Shapes and types grow together, so number k means the same shape in both. A shape is 36
    // points, or 432 bytes.
    for (int k = 0; k < kStagesShapeCounts[s]; ++k) {
        stages_points(shapes, random, 36);
        types.i32(random.range(0, 8));
    }
    const std::uint32_t rows_at = xbe.add_pool_bytes(kStagesOwner, rows.bytes, 4);
    const std::uint32_t shapes_at = xbe.add_pool_bytes(kStagesOwner, shapes.bytes, 4);
    const std::uint32_t types_at = xbe.add_pool_bytes(kStagesOwner, types.bytes, 4);
    return rows_at != 0 && shapes_at != 0 && types_at != 0 &&
           xbe.poke_u32(kStagesOwner, 0x22E550 + 4 * s, rows_at) &&
           xbe.poke_u32(kStagesOwner, 0x22E570 + 4 * s, shapes_at) &&
           xbe.poke_u32(kStagesOwner, 0x22E700 + 4 * s, types_at);
}

// Three routes of four segments, named by every route-choice row and sky route.
bool stages_add_routes(TestXbe& xbe, DiscRandom& random)
{
    std::uint32_t routes[kTestDiscStageRoutes];
    for (std::uint32_t& route : routes) {
        StagesBytes segments;
        // Four points for each of the four segments, 192 bytes, with no points shared between
        // segments.
        stages_points(segments, random, 4 * 4);
        route = xbe.add_pool_bytes(kStagesOwner, segments.bytes, 4);
        if (route == 0)
            return false;
    }
    // A row is 28 bytes: a route's address, five numbers and a float. The 31 rows end at 0x21C64C,
    // where stages_add_tables writes another table, so one more row would run into it.
    for (std::uint32_t r = 0; r < 31; ++r) {
        const std::uint32_t row = 0x21C2E8 + 28 * r;
        if (!xbe.poke_u32(kStagesOwner, row, routes[random.range(0, kTestDiscStageRoutes - 1)]) ||
            !stages_ints(xbe, random, row + 4, 5, 0, 3) ||
            !xbe.poke_f32(kStagesOwner, row + 24, stages_quarters(random, 0, 20)))
            return false;
    }
    // Two tables side by side, eight words apart: the route's address and a number from 0 to 3.
    for (std::uint32_t s = 0; s < 8; ++s) {
        if (!xbe.poke_u32(kStagesOwner, 0x21C688 + 4 * s,
                          routes[random.range(0, kTestDiscStageRoutes - 1)]) ||
            !xbe.poke_u32(kStagesOwner, 0x21C6A8 + 4 * s, static_cast<std::uint32_t>(random.range(0, 3))))
            return false;
    }
    return true;
}

// Fills the tables that belong to no single selector.
bool stages_add_tables(TestXbe& xbe, DiscRandom& random)
{
    StagesBytes points;
    stages_points(points, random, 8);
    // The long table at 0x201578 has 2047 numbers and begins right where the eight light
    // directions end. The ranges for 0x2211BC and 0x2211C0 meet at 150, so the first is at most
    // equal to the second.
    return stages_ints(xbe, random, 0x203654, 9, 0, 1000) && stages_ints(xbe, random, 0x22E278, 12, -1, 40) &&
           stages_ints(xbe, random, 0x21C64C, 8, 0, 3) && stages_ints(xbe, random, 0x21C1B8, 10, -1, 40) &&
           stages_ints(xbe, random, 0x21C280, 26, -1, 40) && stages_ints(xbe, random, 0x2212D8, 30, 0, 20) &&
           stages_ints(xbe, random, 0x201578, 0x7FF, -65536, 65536) &&
           xbe.poke_bytes(kStagesOwner, 0x221274, points.bytes) &&
           xbe.poke_f32(kStagesOwner, 0x2211BC, stages_quarters(random, 60, 150)) &&
           xbe.poke_f32(kStagesOwner, 0x2211C0, stages_quarters(random, 150, 400)) &&
           xbe.poke_f32(kStagesOwner, 0x280604, stages_quarters(random, 50, 150)) &&
           xbe.poke_f32(kStagesOwner, 0x280CF8, stages_quarters(random, 0, 100));
}

} // namespace

bool add_stages_content(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    // Read before the loop, because the calls in it add pool bytes that could fill the variant's
    // word after its value was taken.
    std::int32_t variant = 0;
    if (!stages_variant(xbe, variant))
        return false;
    for (std::uint32_t s = 0; s < 8; ++s) {
        if (!stages_add_scene(xbe, random, s) || !stages_add_lighting(xbe, random, s, variant) ||
            !stages_add_props(xbe, random, s))
            return false;
    }
    return stages_add_routes(xbe, random) && stages_add_tables(xbe, random);
}
