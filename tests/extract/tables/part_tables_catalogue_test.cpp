/*
 * Takes part records from image bytes to written files and back into a PartCatalogue, so the
 * writers and the game's reader are held to the same field layout. CatalogueImage pokes chosen
 * values at record addresses, the part writers turn them into files, and load_part_catalogue reads
 * those through a callback rooted in the run's directory. Rows are then compared by value and
 * curves also by their results at several tunes. The write must come before the load, because the
 * callback answers a missing file with an empty document and not with an error.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "sexp/sexp_parser.h"
#include "tables/part_catalogue.h"
#include "tables/table_files.h"
#include "tables/tune_curve.h"
#include "tables_fixture.h"

namespace {

constexpr std::uint32_t catalogue_test_base = 0x1B5B88;
// Just past the last of 206 stickers of 12 bytes, which is 0x1C3E50.
constexpr std::uint32_t catalogue_test_end = 0x1C34A8 + 206 * 12;

struct CatalogueImage {
    std::vector<std::uint8_t> bytes =
        std::vector<std::uint8_t>(catalogue_test_end - catalogue_test_base + 8, 0);

    void put(std::uint32_t va, const void* data, std::size_t size)
    {
        // There is no range check, so va must lie within the window. The value is copied in the
        // host's byte order, which has to be little-endian for the writers to read it back.
        std::memcpy(&bytes[va - catalogue_test_base], data, size);
    }
    void i32(std::uint32_t va, std::int32_t v) { put(va, &v, 4); }
    void i16(std::uint32_t va, std::int16_t v) { put(va, &v, 2); }
    void u8(std::uint32_t va, std::uint8_t v) { put(va, &v, 1); }
    void f32(std::uint32_t va, float v) { put(va, &v, 4); }
};

// The curve as the catalogue would hold it for these stored values.
TuneCurve catalogue_test_curve(std::uint8_t mode, double base, double at_mid, double at_max, int mid,
                               int negative)
{
    TuneCurve curve;
    curve.mode = mode;
    curve.base = base;
    curve.at_mid = at_mid;
    curve.at_max = at_max;
    curve.mid = mid;
    curve.negative = negative;
    return curve;
}

void catalogue_test_expect_curve(const TuneCurve& got, const TuneCurve& want, const char* what)
{
    // Exact comparison works because the test's stored values, such as 12.5 and 1.25, have exact
    // binary forms. The mode isn't compared directly.
    EXPECT_EQ(got.base, want.base) << what;
    EXPECT_EQ(got.at_mid, want.at_mid) << what;
    EXPECT_EQ(got.at_max, want.at_max) << what;
    EXPECT_EQ(got.mid, want.mid) << what;
    EXPECT_EQ(got.negative, want.negative) << what;
    // Covers both ends, the untuned case and a point halfway, so the negative scale and both sides
    // of a mid at 50 are exercised.
    for (const int tune : {-99, 0, 50, 99}) {
        EXPECT_EQ(part_curve_value(got, tune), part_curve_value(want, tune)) << what << " at " << tune;
    }
}

// The written files read back by the game's catalogue reader give the stored values; the
// roster files it also reads are given empty here.
TEST(PartTablesCatalogue, CatalogueReadsTheWrittenFiles)
{
    CatalogueImage image;
    // Body 3, in records of 64 bytes. A row away from zero also checks the record size.
    const std::uint32_t body = 0x1B5B88 + 64 * 3;
    image.u8(body + 4, 2);
    image.i32(body + 8, 4000);
    image.i32(body + 12, 300);
    image.i32(body + 16, 900);
    image.u8(body + 20, 50);
    // Read as a signed byte: 0x9C is 156 unsigned and -100 signed, which is the negative value
    // expected below.
    image.u8(body + 21, 0x9C);
    image.f32(body + 24, 12.5F);
    image.f32(body + 28, 1.25F);
    // The sockets curve is made of 16-bit values, while durability uses 32-bit integers and weight
    // uses floats. Those three storages correspond to modes 2, 1 and 0 in the expected curves.
    image.i16(body + 40, 3);
    image.i16(body + 42, 2);
    image.u8(body + 46, 99);
    // The last of the 43 legs, so the stride of 192 bytes is checked over the whole table.
    const std::uint32_t leg = 0x1B5F88 + 192 * 42;
    image.i32(leg + 4, 1);
    image.i32(leg + 8, 20);
    image.f32(leg + 28, 80.0F);
    image.f32(leg + 32, 20.0F);
    image.u8(leg + 40, 60);
    image.u8(leg + 41, 50);
    const std::uint32_t weapon = 0x1BE9A8;
    image.i32(weapon + 8, 17);
    // The minimum shot count stands alone at 80, and the shots curve begins right after it at 82.
    image.i16(weapon + 80, 4);
    image.i16(weapon + 82, 30);
    image.i16(weapon + 84, -10);
    image.u8(weapon + 88, 99);
    image.u8(weapon + 89, 100);
    image.i16(weapon + 90, 7);
    // Chip 95 is the last of 96, in records of 124 bytes.
    const std::uint32_t chip = 0x1B7FC8 + 124 * 95;
    image.i32(chip + 4, 2);
    image.i16(chip + 26, 5);
    image.u8(chip + 28, 3);
    const std::uint32_t option = 0x1C1F90 + 44 * 10;
    image.i32(option + 8, 250);
    image.f32(option + 12, 0.5F);
    // An unsigned byte this time: 0xC8 has to come back as 200 and not as -56.
    image.u8(option + 32, 0xC8);
    image.i16(option + 34, -1);
    image.i32(option + 40, 1234);
    // Its price is the last four bytes before catalogue_test_end.
    const std::uint32_t sticker = 0x1C34A8 + 12 * 205;
    image.i32(sticker + 4, 205);
    image.i32(sticker + 8, 60);

    tables_test::TablesRun run(tables_test::memory_xbe(catalogue_test_base, image.bytes));
    ASSERT_TRUE(extract::run_part_table_writers(run.context));

    const std::filesystem::path root = run.dir.path();
    TableFiles files;
    // root is captured by reference, so it has to outlive files; both live until the test ends.
    files.read = [&root](std::string_view name, bsexp::SexpDocument& out, std::string& error) {
        const std::filesystem::path path = root / std::string(name);
        std::string text;
        // With no file, text stays empty and still parses to a document, so the load goes on with
        // no rows from it.
        if (std::filesystem::exists(path)) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        out = bsexp::sexp_parse(text);
        error.clear();
        return true;
    };
    PartCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(load_part_catalogue(catalogue, files, error)) << error;
    // These are ASSERTs because the rows are indexed below, and a short vector would be read out
    // of bounds.
    ASSERT_EQ(catalogue.bodies.size(), 16U);
    ASSERT_EQ(catalogue.legs.size(), 43U);
    ASSERT_EQ(catalogue.chips.size(), 96U);
    ASSERT_EQ(catalogue.arm_weapons.size(), 76U);
    ASSERT_EQ(catalogue.back_weapons.size(), 69U);
    ASSERT_EQ(catalogue.options.size(), 107U);
    ASSERT_EQ(catalogue.colors.size(), 57U);
    ASSERT_EQ(catalogue.stickers.size(), 206U);

    const BodyRow& b = catalogue.bodies[3];
    EXPECT_EQ(b.body_class, 2);
    catalogue_test_expect_curve(b.durability, catalogue_test_curve(1, 4000, 300, 900, 50, -100),
                                "durability");
    catalogue_test_expect_curve(b.weight, catalogue_test_curve(0, 12.5, 1.25, 0, 0, 0), "weight");
    // at_max and the negative scale were left zero in the image, so they must come back as zero
    // and not pick up neighbouring bytes.
    catalogue_test_expect_curve(b.sockets, catalogue_test_curve(2, 3, 2, 0, 99, 0), "sockets");
    const LegRow& l = catalogue.legs[42];
    EXPECT_EQ(l.maker, 1);
    EXPECT_EQ(l.geometry, 20);
    catalogue_test_expect_curve(l.speed, catalogue_test_curve(0, 80, 20, 0, 60, 50), "speed");
    // The weapon was put at the start of the second weapon array, so it must turn up in
    // back_weapons, not arm_weapons.
    const WeaponRow& w = catalogue.back_weapons[0];
    EXPECT_EQ(w.geometry, 17);
    EXPECT_EQ(w.shots_min, 4);
    EXPECT_EQ(w.damage_min, 7);
    catalogue_test_expect_curve(w.shots, catalogue_test_curve(2, 30, -10, 0, 99, 100), "shots");
    const ChipRow& c = catalogue.chips[95];
    EXPECT_EQ(c.style, 2);
    EXPECT_EQ(c.family, 5);
    EXPECT_EQ(c.lock_kind_a, 3);
    const OptionRow& o = catalogue.options[10];
    EXPECT_EQ(o.durability, 250);
    EXPECT_EQ(o.weight, 0.5F);
    EXPECT_EQ(o.laser_reduction, 200);
    EXPECT_EQ(o.camo_frames, -1);
    EXPECT_EQ(o.price, 1234);
    EXPECT_EQ(catalogue.stickers[205].selector, 205);
    EXPECT_EQ(catalogue.stickers[205].price, 60);
}

} // namespace
