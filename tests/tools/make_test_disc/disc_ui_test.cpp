#include "make_test_disc/disc_ui.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/driver/build_cook_plan.h"
#include "cook/readers/ui_image_list.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "sexp/sexp_file.h"
#include "story/image_catalogue.h"
#include "support/test_support.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"

namespace {

// The made-up copy laid out in a folder, read as the setup job reads it.
struct UiDiscCopy {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;

    UiDiscCopy()
    {
        std::vector<TestDiscFile> files;
        std::string error;
        EXPECT_TRUE(build_test_disc(1, files, error)) << error;
        for (const TestDiscFile& file : files)
            qt_test::write_file(dir / "game" / file.path, std::string(file.bytes.begin(), file.bytes.end()));
        EXPECT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
        read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
        SourceFailure failure = SourceFailure::none;
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        context.out_dir = (dir / "data").string();
    }
};

} // namespace

// The family alone on the made-up disc: what the talk tool, the cook and pngcheck read of it.
TEST(DiscUi, TheFamilyAloneFeedsItsReadersOnTheMadeUpDisc)
{
    UiDiscCopy copy;
    std::string error;
    testing::internal::CaptureStdout();
    const bool ok = run_extract(copy.disc, copy.context, {"ui"}, nullptr, error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(out.find("ui: " + std::to_string(kTestDiscUiSprites) + " sprite images from 1 texture sets, " +
                       std::to_string(3763 - kTestDiscUiSprites) + " registry rows unresolved\n"),
              std::string::npos)
        << out;
    const std::filesystem::path data = copy.dir / "data";
    const std::string set = copy.disc.binlinks[0];
    EXPECT_TRUE(std::filesystem::exists(data / "ui/images" / set / "1600.png"));
    EXPECT_TRUE(std::filesystem::exists(data / "ui/images" / set / "3756.png"));
    for (const char* stem : {"bump_light", "muteki01", "wave02", "yurayuraTest", "env0", "kagero_a01",
                             "kagero_a02", "hishakai_test1"})
        EXPECT_TRUE(std::filesystem::exists(data / "ui/images/standard" / (std::string(stem) + ".png")))
            << stem;

    ImageCatalogue catalogue;
    ASSERT_TRUE(read_image_sheets(catalogue, data.string(), error)) << error;
    ASSERT_GT(catalogue.images.size(), 3756u);
    EXPECT_EQ(catalogue.images[1600].slot, kTestDiscUiFirstSlot);
    EXPECT_EQ(catalogue.images[3734].slot, kTestDiscUiFirstSlot + 1);

    // The menus find each sprite's picture under its id.
    bsexp::SexpDocument index;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "ui/images.sexp").string(), index, error)) << error;
    Ui ui;
    ui_read_image_forms(ui, index);
    ASSERT_GT(ui.images.size(), 3756u);
    EXPECT_EQ(ui.images[1600], "ui/images/" + set + "/1600.png");
    EXPECT_EQ(ui.images[3756], "ui/images/" + set + "/3756.png");

    CookOptions options;
    options.data_folder = data.string();
    std::vector<UiImageEntry> images;
    ASSERT_TRUE(read_ui_image_list(options, images, error)) << error;
    EXPECT_EQ(images.size(), std::size_t(kTestDiscUiSprites) + 8);
    // The plan also reads the stage and fighter tables of other families: empty ones here.
    for (const char* table : {"stage_scene", "sv_graphs", "fighter_assets"})
        qt_test::write_file(data / "tables" / (std::string(table) + ".sexp"), "");
    CoreTables tables;
    ASSERT_TRUE(build_cook_plan(options, tables, error)) << error;
    // The layout files go to their screens' packs, the sprites to their set's, the standard
    // pictures to the core pack.
    for (const char* pack : {"screen_portraits", "screen_font", "screen_title"})
        EXPECT_NE(find_pack_plan(tables, pack), nullptr) << pack;
    EXPECT_NE(find_pack_plan(tables, "ui_" + set), nullptr);

    // Every PNG the family wrote passes pngcheck.
    std::string command = "pngcheck -q";
    int pngs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "ui/images")) {
        if (entry.path().extension() == ".png") {
            command += " '" + entry.path().string() + "'";
            ++pngs;
        }
    }
    EXPECT_EQ(pngs, kTestDiscUiSprites + 8);
    EXPECT_EQ(std::system((command + " > /dev/null").c_str()), 0);
}
