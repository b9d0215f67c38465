/*
 * Writes extracted forms into a temporary data folder and loads them with the story's own readers,
 * so the writer and the reader must agree on the format. readback_portraits pokes three tables by
 * simple formulas and returns their text as one layout file. The first test reads that file back
 * and compares it with the formulas. The second writes an image index and a manifest next to the
 * same portraits file and reads the image sheets. The files must all be in place before the reader
 * is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "extract/ui/layout_table_text.h"
#include "extract/ui/ui_image_index.h"
#include "game_tables_fixture.h"
#include "story/image_catalogue.h"
#include "support/test_support.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kReadbackBias = 0x1C4000; // where the made-up disc places the bias table

// Returns the address of the catalogue's own row, not a copy, or null when no row has the name.
const extract::LayoutCatalogueRow* readback_row(const char* name)
{
    for (const extract::LayoutCatalogueRow& row : extract::layout_catalogue())
        if (std::string(row.name) == name)
            return &row;
    return nullptr;
}

// The portraits screen's three tables from a poked executable: actor n has texture 100 + n
// and expressions n .. n + 8, sprite n base 1000 + n and phases -1, bias j is 3 j - 40.
std::string readback_portraits(extract::UiAssetUses& uses)
{
    XbeImage xbe = game_tables_xbe();
    xbe.base_address = 0x10000;
    const extract::LayoutCatalogueRow* actors = readback_row("portrait_actor_table");
    const extract::LayoutCatalogueRow* sprites = readback_row("portrait_sprite_table");
    EXPECT_TRUE(actors != nullptr && sprites != nullptr);
    // The EXPECT above only records a failure, and the fatal gtest checks cannot be used in a
    // function that returns a value, so this test guards the dereferences below. The caller then
    // gets empty text.
    if (actors == nullptr || sprites == nullptr)
        return "";
    // An actor row is 40 bytes: the texture, then nine expressions from offset 4. Actor 3 gets
    // texture 103 and expressions 3 to 11.
    for (std::uint32_t n = 0; n < 28; ++n) {
        poke_i32(xbe, actors->address + 40 * n, static_cast<std::int32_t>(100 + n));
        for (std::uint32_t k = 0; k < 9; ++k)
            poke_i32(xbe, actors->address + 40 * n + 4 + 4 * k, static_cast<std::int32_t>(n + k));
    }
    for (std::uint32_t n = 0; n < 180; ++n) {
        // A sprite row is 28 bytes: the base, four words from offset 4 and a byte at offset 20
        // that reads back as phase_offset[0]. The words are -1 so that only the base counts as a
        // sprite use.
        const std::uint32_t at = sprites->address + 28 * n;
        poke_i32(xbe, at, static_cast<std::int32_t>(1000 + n));
        for (std::uint32_t k = 0; k < 4; ++k)
            poke_i32(xbe, at + 4 + 4 * k, -1);
        poke_u8(xbe, at + 20, static_cast<std::uint8_t>(n));
    }
    // The formula runs from -40 to 41, so both signs are covered.
    for (std::uint32_t j = 0; j < 28; ++j)
        poke_i32(xbe, kReadbackBias + 4 * j, 3 * static_cast<std::int32_t>(j) - 40);
    // This row is built by hand around kReadbackBias, while the other two come from the catalogue
    // with the addresses they have there.
    const extract::LayoutCatalogueRow bias{
        "portraits", "portrait_bias_table", kReadbackBias, "int", 28, "", "portrait", "neighbour", "", ""};
    const extract::LayoutCatalogueRow rows[] = {*actors, *sprites, bias};
    const auto types = extract::layout_types_by_name();
    // Labels are made from all three rows before any table is written, so each table is printed
    // with the same names.
    const extract::LayoutLabels labels =
        extract::make_layout_labels(rows, extract::layout_address_names(), types);
    extract::UiSjisMap map;
    std::string text = ";; portraits\n";
    for (const extract::LayoutCatalogueRow& row : rows)
        text += extract::write_layout_table(xbe, labels, map, row, types.at(row.type), uses);
    return text;
}

TEST(UiFormsReadback, PortraitTablesThroughTheStoryReader)
{
    extract::UiAssetUses uses;
    qt_test::TempDir dir;
    qt_test::write_file(dir / "ui/layouts/portraits.sexp", readback_portraits(uses));
    ImageCatalogue catalogue;
    std::string error;
    // Fatal, with the reader's own message, since the indexing below needs a filled catalogue.
    ASSERT_TRUE(read_portraits(catalogue, dir.path().string(), error)) << error;
    ASSERT_EQ(catalogue.actors.size(), 28u);
    ASSERT_EQ(catalogue.sprites.size(), 180u);
    EXPECT_EQ(catalogue.actors[3].texture, 103);
    EXPECT_EQ(catalogue.actors[3].expression, (std::array<std::int32_t, 9>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(catalogue.sprites[179].base, 1179);
    EXPECT_EQ(catalogue.sprites[179].phase, (std::array<std::int32_t, 3>{-1, -1, -1}));
    // 179 does not fit a signed byte, where it would read as -77, so this also shows that the byte
    // stays unsigned through the text and the reader.
    EXPECT_EQ(catalogue.sprites[179].phase_offset[0], 179);
    for (int j = 0; j < 28; ++j)
        EXPECT_EQ(catalogue.bias[std::size_t(j)], 3 * j - 40) << j;
    // The base and overlay fields are sprites; -1 is not a use.
    EXPECT_EQ(uses.sprite_uses.size(), 180u);
    // Sprite 1000 is the base of row 0. The 180 keys are just the bases 1000 to 1179, so the
    // actors' textures and expressions are not recorded as sprite uses.
    ASSERT_EQ(uses.sprite_uses[1000].size(), 1u);
    EXPECT_EQ(uses.sprite_uses[1000][0].user, "portrait_sprite_table");
}

TEST(UiFormsReadback, ImageIndexFormsThroughTheSheetReader)
{
    extract::UiAssetUses uses;
    uses.sprite_uses[1] = {{"title", "title_menu_sprites"}};
    extract::ImageSheet zero;
    zero.slot = -1;
    extract::ImageSheet one;
    one.id = 1;
    one.slot = 3;
    one.x0 = 32;
    one.y0 = 16;
    one.x1 = 48; // the reader keeps whole texels
    one.y1 = 32;
    one.width = 256;
    one.height = 128;
    const extract::ImageSetLine set{1684, "menu_a", "ui_pack+0x1a00", 40, 3, 1, 1, 1};
    // The index is the header, one form for each image and then the set. The picture size of 16 by
    // 16 given for image 1 agrees with its rectangle, 48 - 32 and 32 - 16.
    const std::string text =
        extract::image_index_header() +
        extract::image_unresolved_form(zero, extract::ImageUnresolved::no_set) +
        extract::image_resolved_form(one, {"menu_a/1.png", 16, 16, "menu_a", 1684, 0, "flat"}, uses) +
        extract::image_set_form(set, uses);
    qt_test::TempDir dir;
    // The ui folder is made first, before write_image_index is asked to put the index in it.
    std::filesystem::create_directories(dir / "ui");
    ASSERT_TRUE(extract::write_image_index(dir.path().string(), text));
    // A separate record keeps the portrait sprites out of the one used for the image forms.
    extract::UiAssetUses portrait_uses;
    qt_test::write_file(dir / "ui/layouts/portraits.sexp", readback_portraits(portrait_uses));
    // The opening parenthesis of the ui form is closed in the last string, so both manifest lines
    // lie inside one form.
    qt_test::write_file(dir / "manifest.sexp", "(ui " + extract::image_set_manifest_line(set) + "\n" +
                                                   extract::images_manifest_line(1, 1) + ")\n");
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_image_sheets(catalogue, dir.path().string(), error)) << error;
    // The unresolved image still takes a place, with slot -1, so image 1 stays at index 1.
    ASSERT_EQ(catalogue.images.size(), 2u);
    EXPECT_EQ(catalogue.images[0].slot, -1);
    const SheetImage& sheet = catalogue.images[1];
    EXPECT_EQ(sheet.slot, 3);
    EXPECT_EQ(sheet.asset, 1684);
    // The rectangle comes back as its two corners, left, top, right and bottom, not as a corner
    // and a size.
    EXPECT_EQ(sheet.rect, (std::array<float, 4>{32, 16, 48, 32}));
    EXPECT_EQ(sheet.sheet, (std::array<float, 2>{256, 128}));
}

} // namespace
