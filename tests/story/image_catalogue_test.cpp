/*
 * Checks the readers that fill an ImageCatalogue, and texture_set_use, which enters one texture
 * set into a map from slot to file path. read_image_sheets reads ui/images.sexp, then the
 * portraits, then the manifest, and stops at the first failure; read_portraits and
 * read_texture_sets do the later two steps alone. Because of that chain, a test that expects
 * read_image_sheets to succeed must also write a manifest and a portraits file with 28 actors and
 * 180 sprites. CatalogueFiles holds the temporary folder these files go into.
 */
#include "story/image_catalogue.h"

#include <gtest/gtest.h>

#include "story/textures_in_use.h"
#include "support/test_support.h"

namespace {

// A portraits file of the given row counts; actor n has texture set 100 + n and
// expressions n .. n + 8, sprite n has base 1000 + n.
std::string catalogue_portraits(std::size_t actors, std::size_t sprites, const std::string& extra = "")
{
    std::string text = ";; portraits\n(table portrait_bias_table (va 0x10) (layout int) (count 28) (values";
    for (int j = 0; j < 28; ++j) {
        text += " " + std::to_string(j * 2);
    }
    text += "))\n(table portrait_actor_table (layout PortraitActor)";
    for (std::size_t n = 0; n < actors; ++n) {
        text += "\n (row (texture " + std::to_string(100 + n) + ") (expression";
        for (std::size_t k = 0; k < 9; ++k) {
            text += " " + std::to_string(n + k);
        }
        text += "))";
    }
    text += ")\n(table portrait_sprite_table (layout PortraitSprite)";
    for (std::size_t n = 0; n < sprites; ++n) {
        text += "\n (row (base " + std::to_string(1000 + n) +
                ") (phase 1 2 3) (overlay 9)"
                " (phase_offset 1 -2 3 4 5 0x10) (overlay_offset 7 8))";
    }
    // extra follows the three tables, so a test can add a second table under a name already used.
    return text + ")\n" + extra;
}

// dir must be declared before folder: members are initialised in that order, and folder takes its
// value from dir.
struct CatalogueFiles {
    qt_test::TempDir dir;
    std::string folder = dir.path().string();
    void write(const std::string& name, const std::string& text) { qt_test::write_file(dir / name, text); }
};

TEST(ReadImageSheets, SheetImages)
{
    CatalogueFiles files;
    files.write(
        "ui/images.sexp",
        "(image-set (id 1)) (image (id 5) (slot 3) (asset 1684) (rect 0x20 16 48.5 32) (sheet 256 0400)"
        " (file \"x.png\") (art render))\n"
        "(image (id 0) (slot 0x4) (asset -7) (rect 1 2))\n"
        "(image (id -3)) (image (id 0x10)) (image (slot 2)) (image (id 2.0)) (image (id 65537))\n");
    files.write("ui/layouts/portraits.sexp", catalogue_portraits(28, 180));
    files.write("manifest.sexp", "");
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_image_sheets(catalogue, files.folder, error)) << error;
    // The list is as long as the highest accepted id plus one, here 5 + 1. The ids -3, 0x10, 2.0
    // and 65537 and the form without an id add nothing; 0x10 taken as 16 would have made 17
    // entries.
    ASSERT_EQ(catalogue.images.size(), 6u);
    const SheetImage& five = catalogue.images[5];
    EXPECT_EQ(five.slot, 3);
    EXPECT_EQ(five.asset, 1684);
    // Unlike id and slot, rect and sheet take hex, octal and fractions, and cut to whole numbers:
    // 0x20 is 32, 48.5 is 48 and 0400 is 256.
    EXPECT_EQ(five.rect, (std::array<float, 4>{32, 16, 48, 32}));
    EXPECT_EQ(five.sheet, (std::array<float, 2>{256, 256}));
    const SheetImage& zero = catalogue.images[0];
    EXPECT_EQ(zero.slot, -1); // 0x4 is not a decimal integer
    EXPECT_EQ(zero.asset, -7);
    EXPECT_EQ(zero.rect, (std::array<float, 4>{1, 2, 0, 0}));
    EXPECT_EQ(zero.sheet, (std::array<float, 2>{0, 0})); // a form without sheet
    for (std::size_t i = 1; i < 5; ++i) {
        // An id that no form defines has sheet {1, 1}, which sets it apart from a form that merely
        // lacks a sheet.
        const SheetImage& gap = catalogue.images[i];
        EXPECT_EQ(gap.slot, -1);
        EXPECT_EQ(gap.asset, -1);
        EXPECT_EQ(gap.rect, (std::array<float, 4>{}));
        EXPECT_EQ(gap.sheet, (std::array<float, 2>{1, 1}));
    }
}

TEST(ReadImageSheets, LaterFormOfAnIdWins)
{
    CatalogueFiles files;
    files.write("ui/images.sexp", "(image (id 1) (slot 4) (sheet 8 8)) (image (id 1) (asset 2))");
    files.write("ui/layouts/portraits.sexp", catalogue_portraits(28, 180));
    files.write("manifest.sexp", "");
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_image_sheets(catalogue, files.folder, error)) << error;
    ASSERT_EQ(catalogue.images.size(), 2u);
    // The later form replaces the entry as a whole and is not merged into it: slot 4 and the 8 by
    // 8 sheet of the first form are gone.
    EXPECT_EQ(catalogue.images[1].slot, -1);
    EXPECT_EQ(catalogue.images[1].asset, 2);
    EXPECT_EQ(catalogue.images[1].sheet, (std::array<float, 2>{0, 0}));
}

TEST(ReadPortraits, RowsAndBias)
{
    CatalogueFiles files;
    // 27 rows and the one in the extra table make up the 28 that read_portraits demands, since
    // rows are counted over both tables. The table named other is passed over.
    files.write("ui/layouts/portraits.sexp",
                catalogue_portraits(27, 180,
                                    "(table portrait_actor_table (row (expression 1 2 0x3)))"
                                    "(table other (row (texture 5)))"));
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_portraits(catalogue, files.folder, error)) << error;
    ASSERT_EQ(catalogue.actors.size(), 28u);
    ASSERT_EQ(catalogue.sprites.size(), 180u);
    for (int j = 0; j < 28; ++j) {
        EXPECT_EQ(catalogue.bias[std::size_t(j)], j * 2);
    }
    EXPECT_EQ(catalogue.actors[3].texture, 103);
    EXPECT_EQ(catalogue.actors[3].expression, (std::array<std::int32_t, 9>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The second table of the same name appends its row.
    EXPECT_EQ(catalogue.actors[27].texture, -1);
    // Places left over in a short list are 0, while a missing single field such as texture is -1.
    EXPECT_EQ(catalogue.actors[27].expression, (std::array<std::int32_t, 9>{1, 2, 3}));
    const PortraitSprite& sprite = catalogue.sprites[179];
    EXPECT_EQ(sprite.base, 1179);
    EXPECT_EQ(sprite.phase, (std::array<std::int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(sprite.overlay, 9);
    EXPECT_EQ(sprite.phase_offset, (std::array<std::int32_t, 6>{1, -2, 3, 4, 5, 16}));
    EXPECT_EQ(sprite.overlay_offset, (std::array<std::int32_t, 2>{7, 8}));
}

TEST(ReadPortraits, ShortBiasAndMissingFields)
{
    CatalogueFiles files;
    // 179 rows and the one added below make 180, so the read gets past the count check.
    std::string text = catalogue_portraits(28, 179);
    text += "(table portrait_sprite_table (row (base 1.5) (phase 4)))";
    text += "(table portrait_bias_table (values 1 2 3 4 5 6 7 8 9 10))";
    files.write("ui/layouts/portraits.sexp", text);
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_portraits(catalogue, files.folder, error)) << error;
    // Unlike the row tables, a second bias table replaces the first: entry 9 is 10 instead of 18,
    // and the entries from 10 on are 0 instead of 20 and up.
    EXPECT_EQ(catalogue.bias[9], 10);
    for (std::size_t j = 10; j < 28; ++j) {
        EXPECT_EQ(catalogue.bias[j], 0) << j;
    }
    const PortraitSprite& last = catalogue.sprites.back();
    // 1.5 is not a whole number, so base gets the same -1 as the absent overlay.
    EXPECT_EQ(last.base, -1);
    EXPECT_EQ(last.overlay, -1);
    EXPECT_EQ(last.phase, (std::array<std::int32_t, 3>{4, 0, 0}));
}

TEST(ReadPortraits, RowCounts)
{
    // One actor too few, one sprite too many, empty tables and one actor too many: the counts must
    // match exactly.
    const std::pair<std::size_t, std::size_t> counts[] = {{27, 180}, {28, 181}, {0, 0}, {29, 180}};
    for (const auto& [actors, sprites] : counts) {
        CatalogueFiles files;
        files.write("ui/layouts/portraits.sexp", catalogue_portraits(actors, sprites));
        ImageCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(read_portraits(catalogue, files.folder, error));
        EXPECT_EQ(error, "portraits.sexp: expected 28 actors and 180 portrait sprites");
    }
    // A second read into one catalogue fails the count too.
    CatalogueFiles files;
    files.write("ui/layouts/portraits.sexp", catalogue_portraits(28, 180));
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_portraits(catalogue, files.folder, error)) << error;
    // A reload therefore needs a fresh ImageCatalogue.
    EXPECT_FALSE(read_portraits(catalogue, files.folder, error));
}

TEST(ReadTextureSets, Forms)
{
    CatalogueFiles files;
    files.write(
        "manifest.sexp",
        "(family x)\n"
        "(texture-set (asset 1684) (dir textures/menu) (slots 0x216 9) (source \"s\")"
        " (texture (index 0) (file \"a.png\") (size 4 4)) (texture (index 2) (file b.png))"
        " (texture (index -1) (file \"c.png\")) (texture (file \"d.png\")) (texture (index 1.0)))\n"
        "(texture-set (asset 7) (dir \"t\") (texture (index 0)) (texture (index 70000) (file \"far\")))\n"
        "(texture-set (asset 7) (slots 5) (texture (index 1) (file \"z.png\")))\n"
        "(texture-set (texture (index 0) (file \"n.png\")))\n");
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_texture_sets(catalogue, files.folder, error)) << error;
    ASSERT_EQ(catalogue.texture_sets.size(), 3u);
    const TextureSet& menu = catalogue.texture_sets.at(1684);
    // The first number of slots is the set's first slot, and it may be hex: 0x216 is 534.
    EXPECT_EQ(menu.first_slot, 534);
    const std::string base = files.folder + "/textures/menu/";
    // A file's place in the list is its texture index, so the unused index 1 leaves an empty
    // string between a.png and b.png. Textures whose index is -1, 1.0 or missing are dropped.
    EXPECT_EQ(menu.files, (std::vector<std::string>{base + "a.png", "", base + "b.png"}));
    // The second form of asset 7 replaces the first.
    const TextureSet& seven = catalogue.texture_sets.at(7);
    EXPECT_EQ(seven.first_slot, 5);
    // The dir of the replaced form does not carry over. Without one, the path has an empty part
    // between two slashes.
    EXPECT_EQ(seven.files, (std::vector<std::string>{"", files.folder + "//z.png"}));
    // A set without an asset number is stored under -1.
    const TextureSet& none = catalogue.texture_sets.at(-1);
    EXPECT_EQ(none.first_slot, 0);
    EXPECT_EQ(none.files, (std::vector<std::string>{files.folder + "//n.png"}));
}

TEST(ReadTextureSets, FileWithoutName)
{
    CatalogueFiles files;
    files.write("manifest.sexp", "(texture-set (asset 1) (dir d) (texture (index 0)))");
    ImageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(read_texture_sets(catalogue, files.folder, error)) << error;
    // A texture with an index but no file gives the directory path, not the empty string that
    // marks an unused index.
    EXPECT_EQ(catalogue.texture_sets.at(1).files, (std::vector<std::string>{files.folder + "/d/"}));
}

TEST(ReadImageSheets, StopsAtTheFirstFailure)
{
    struct Case {
        bool images, portraits, manifest;
        std::string error; // after the folder when it begins with '/'
    };
    // Each row leaves out one file. The folder differs from run to run, so the loop inserts it
    // before the first slash of the message.
    const Case cases[] = {
        {false, true, true, "can't open /ui/images.sexp"},
        {true, false, true, "can't open /ui/layouts/portraits.sexp"},
        {true, true, false, "can't open /manifest.sexp"},
    };
    for (const Case& c : cases) {
        CatalogueFiles files;
        if (c.images) {
            files.write("ui/images.sexp", "(image (id 1))");
        }
        if (c.portraits) {
            files.write("ui/layouts/portraits.sexp", catalogue_portraits(28, 180));
        }
        if (c.manifest) {
            files.write("manifest.sexp", "(texture-set (asset 1))");
        }
        ImageCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(read_image_sheets(catalogue, files.folder, error));
        std::string expected = c.error;
        expected.insert(expected.find('/'), files.folder);
        EXPECT_EQ(error, expected);
        // What was read before the failure stays in the catalogue: id 1 gives two image entries,
        // and the 28 actors remain when the manifest is missing. With the images file missing, the
        // portraits are not read although their file is there.
        EXPECT_EQ(catalogue.images.size(), c.images ? 2u : 0u);
        EXPECT_EQ(catalogue.actors.size(), c.images && c.portraits ? 28u : 0u);
        EXPECT_TRUE(catalogue.texture_sets.empty());
    }
    // A wrong row count stops before the texture sets.
    CatalogueFiles files;
    // An empty images file is valid, so the read gets as far as the portraits.
    files.write("ui/images.sexp", "");
    files.write("ui/layouts/portraits.sexp", catalogue_portraits(28, 1));
    files.write("manifest.sexp", "(texture-set (asset 1))");
    ImageCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(read_image_sheets(catalogue, files.folder, error));
    EXPECT_EQ(error, "portraits.sexp: expected 28 actors and 180 portrait sprites");
    EXPECT_TRUE(catalogue.texture_sets.empty());
}

TEST(TextureSetUse, EntersTheFilesOfASet)
{
    ImageCatalogue catalogue;
    catalogue.texture_sets[3] = TextureSet{534, {"a", "b"}};
    catalogue.texture_sets[4] = TextureSet{10, {"", "c"}};
    // The first slot is one below the int32 maximum, so the third file's key would not fit.
    catalogue.texture_sets[5] = TextureSet{2147483646, {"x", "y", "z"}};
    catalogue.texture_sets[6] = TextureSet{1, {}};
    TexturesInUse in_use = {{535, "old"}, {11, "kept?"}};
    // A negative slot selects the set's own first_slot, while 600 in the next call overrides it.
    // Slot 535 already held a path and is overwritten; slot 11 is not in set 3 and keeps its
    // value.
    EXPECT_TRUE(texture_set_use(in_use, catalogue, 3, -1));
    EXPECT_EQ(in_use, (TexturesInUse{{11, "kept?"}, {534, "a"}, {535, "b"}}));
    EXPECT_TRUE(texture_set_use(in_use, catalogue, 3, 600));
    EXPECT_EQ(in_use.at(600), "a");
    EXPECT_EQ(in_use.at(601), "b");
    // Empty paths are entered too.
    EXPECT_TRUE(texture_set_use(in_use, catalogue, 4, -5));
    EXPECT_EQ(in_use.at(10), "");
    EXPECT_EQ(in_use.at(11), "c");
    const TexturesInUse before = in_use;
    // An unknown set returns false. Set 6 further down is known but has no files: it returns true,
    // and the map stays as it was there too.
    EXPECT_FALSE(texture_set_use(in_use, catalogue, 9, -1));
    EXPECT_EQ(in_use, before);
    EXPECT_TRUE(texture_set_use(in_use, catalogue, 6, -1));
    EXPECT_EQ(in_use, before);
    // Keys past the int32 range are left out.
    EXPECT_TRUE(texture_set_use(in_use, catalogue, 5, -1));
    EXPECT_EQ(in_use.at(2147483646), "x");
    EXPECT_EQ(in_use.at(2147483647), "y");
    EXPECT_EQ(in_use.size(), before.size() + 2);
}

} // namespace
