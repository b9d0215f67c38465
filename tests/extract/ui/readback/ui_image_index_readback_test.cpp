/*
 * Feeds one written image index to its two consumers, the UI and the cook. The UI turns it into a
 * list of paths indexed by image id, while the cook turns it into a list of files with the screens
 * that show them. Both tests start from image_readback_index, so the two views are checked against
 * the same rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cook/readers/ui_image_list.h"
#include "extract/ui/ui_image_index.h"
#include "sexp/sexp_parser.h"
#include "support/test_support.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"

namespace {

// An index of one unresolved row, two resolved rows (one shown on two screens, one on none)
// and their set, as the family writes it.
std::string image_readback_index()
{
    extract::UiAssetUses uses;
    // Title is listed twice on purpose, and before pause: the cook must return each screen once,
    // sorted by name.
    uses.sprite_uses[4] = {{"title", "logo"}, {"title", "logo"}, {"pause", "icons"}};
    extract::ImageSheet missing;
    missing.id = 2;
    missing.slot = 9;
    extract::ImageSheet shown;
    shown.id = 4;
    shown.slot = 1;
    shown.x1 = 16;
    shown.y1 = 8;
    shown.width = 64;
    shown.height = 64;
    // A copy with another id and no entry in uses, so it is resolved but shown on no screen.
    extract::ImageSheet unused = shown;
    unused.id = 6;
    const extract::ImageSetLine set{1700, "menu_b", "ui_pack+0x40", 0, 2, 2, 4, 6};
    return extract::image_index_header() +
           extract::image_unresolved_form(missing, extract::ImageUnresolved::texture_missing) +
           extract::image_resolved_form(shown, {"menu_b/4.png", 16, 8, "menu_b", 1700, 1, "flat"}, uses) +
           extract::image_resolved_form(unused, {"menu_b/6.png", 16, 8, "menu_b", 1700, 1, "flat"}, uses) +
           extract::image_set_form(set, uses);
}

TEST(UiImageIndexReadback, TheUiListsEachPictureUnderItsId)
{
    Ui ui;
    ui_read_image_forms(ui, bsexp::sexp_parse_text(image_readback_index()));
    // Ids are indexes, so the highest id, 6, gives seven entries for only two pictures. The ids
    // between, and the unresolved 2, need no picture of their own.
    ASSERT_EQ(ui.images.size(), 7u);
    EXPECT_EQ(ui.images[4], "ui/images/menu_b/4.png");
    EXPECT_EQ(ui.images[6], "ui/images/menu_b/6.png");
    EXPECT_EQ(ui.images[0], "");
}

TEST(UiImageIndexReadback, TheCookPlacesPicturesByTheirScreens)
{
    qt_test::TempDir dir;
    std::filesystem::create_directories(dir / "ui");
    ASSERT_TRUE(extract::write_image_index(dir.path().string(), image_readback_index()));
    CookOptions options;
    options.data_folder = dir.path().string();
    std::vector<UiImageEntry> images;
    std::string error;
    ASSERT_TRUE(read_ui_image_list(options, images, error)) << error;
    ASSERT_EQ(images.size(), 2u) << "the unresolved row names no file";
    EXPECT_EQ(images[0].file, "menu_b/4.png");
    EXPECT_EQ(images[0].screens, (std::vector<std::string>{"pause", "title"}));
    EXPECT_FALSE(images[0].standard);
    EXPECT_EQ(images[1].file, "menu_b/6.png");
    // A picture that no screen uses stays in the list with no screens; it is not dropped.
    EXPECT_TRUE(images[1].screens.empty());
}

} // namespace
