/*
 * Runs the textures family over a small made-up disc, joins its manifest entries into a file and
 * has the cook read that file back, so writer and reader are checked through the text they share.
 * Three pictures are then followed down to pixels: each is cooked from the PNG the family wrote,
 * and the cooked format and size are compared with the expected ones.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/codec/block_encoders.h"
#include "cook/driver/cook_pack_textures.h"
#include "cook/readers/cook_manifest_reader.h"
#include "extract/textures/texture_family_disc.h"

namespace {

// The family's records, joined as the driver joins them, are what the cook plans and cooks from.
TEST(TextureRecordsIntoTheCook, TheCookReadsTheSetsAndPicksItsFormats)
{
    texfamily_test::FamilyDisc f;
    texfamily_test::fill_family_disc(f);
    ExtractContext context;
    context.out_dir = f.out_dir;
    FamilyManifest manifest;
    ASSERT_TRUE(texfamily_test::run_textures(f, context, manifest).result);
    std::string joined = ";; textures: written by the test\n";
    for (const std::string& entry : manifest.entries) {
        joined += entry + "\n";
    }
    qt_test::write_file(f.out_dir + "/manifest.sexp", joined);

    CookOptions options;
    options.data_folder = f.out_dir;
    CookManifest cook;
    std::string error;
    ASSERT_TRUE(read_cook_manifest(options, cook, error)) << error;
    // Six assets go in and three come out: the collision grid (1), the empty asset (3) and the set
    // of an unread format (4) leave no record, while the others keep their numbers 0, 2 and 5.
    ASSERT_EQ(cook.assets.size(), 3u);
    const ManifestAsset& first = cook.assets[0];
    EXPECT_EQ(first.kind, "texture-set");
    EXPECT_EQ(first.asset, 0);
    EXPECT_EQ(first.file, "textures/0000_tex");
    EXPECT_EQ(first.name, "tex");
    EXPECT_EQ(first.first_slot, 10);
    EXPECT_EQ(first.slot_count, 2);
    EXPECT_EQ(cook.assets[1].asset, 2);
    EXPECT_EQ(cook.assets[1].file, "textures/0002_b");
    EXPECT_EQ(cook.assets[1].first_slot, -1);
    EXPECT_EQ(cook.assets[2].asset, 5);
    EXPECT_EQ(cook.assets[2].slot_count, 0);

    struct Expected {
        const CookPlanTexture* texture;
        const char* name;
        const char* format;
        int width;
        int height;
        std::int32_t cooked;
    };
    // These sizes are asserted before the table below takes the elements' addresses. The cook
    // manifest must stay unchanged while those pointers are in use.
    ASSERT_EQ(first.textures.size(), 2u);
    ASSERT_EQ(cook.assets[1].textures.size(), 1u);
    const Expected expected[] = {
        {&first.textures[0], "textures/0000_tex/00.png", "DXT1", 4, 4, kCookedBc1},
        {&first.textures[1], "textures/0000_tex/01.png", "DXT5", 8, 4, kCookedBc3},
        {&cook.assets[1].textures[0], "textures/0002_b/00.png", "P8", 2, 2, kCookedBc7},
    };
    // Comes before the loop because cooking to the block formats uses the encoders.
    prepare_block_encoders();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.texture->name, e.name);
        EXPECT_EQ(e.texture->source_format, e.format);
        EXPECT_EQ(e.texture->width, e.width);
        EXPECT_EQ(e.texture->height, e.height);
        CookedTexture cooked;
        ASSERT_TRUE(cook_pack_textures(f.out_dir + "/" + e.texture->name, e.texture, false, cooked, error))
            << error;
        EXPECT_EQ(cooked.format, e.cooked);
        EXPECT_EQ(cooked.width, e.width);
        EXPECT_EQ(cooked.height, e.height);
    }
}

} // namespace
