/*
 * Pins the exact text of the sprite index: rows for resolved and unresolved images, texture set
 * lines, manifest lines and the header. The form tests pass hand-made values to functions that
 * return strings and compare the result. Only the last test touches the disk, writing the index
 * once normally and once to a device that is full.
 */
#include "extract/ui/ui_image_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

// The numbers exercise float printing: 0.1f needs nine digits and prints as 0.100000001, while 0
// and 64 print without a point.
extract::ImageSheet image_sheet(std::int32_t id)
{
    extract::ImageSheet sheet;
    sheet.id = id;
    sheet.slot = 12;
    sheet.x0 = 0.5f;
    sheet.y0 = 0;
    sheet.x1 = 64;
    sheet.y1 = 0.1f;
    sheet.width = 256;
    sheet.height = 128;
    return sheet;
}

// The start of every row for image_sheet(7). The outer bracket stays open, and each expected text
// closes it.
const std::string kImageHead = "(image (id 7) (slot 12) (rect 0.5 0 64 0.100000001) (sheet 256 128)";

extract::ResolvedImage resolved_image()
{
    return {"menu_a/7.png", 64, 1, "menu_a", 301, 2, "flat"};
}

TEST(ImageIndexForms, UnresolvedRowsOnOneLineWithTheirReason)
{
    const struct {
        extract::ImageUnresolved reason;
        const char* text;
    } cases[] = {{extract::ImageUnresolved::no_set, "no actor's portrait names it"},
                 {extract::ImageUnresolved::texture_missing, "texture missing from its set"},
                 {extract::ImageUnresolved::empty_rect, "empty rectangle"}};
    for (const auto& c : cases)
        EXPECT_EQ(extract::image_unresolved_form(image_sheet(7), c.reason),
                  kImageHead + " (unresolved \"" + c.text + "\"))\n");
}

// Uses are sorted by screen, then user, and repeats dropped: the five below become (A x) (A y) (B
// z), with screens A B. With no uses the third line is left out.
TEST(ImageIndexForms, ResolvedRowTwoLinesWithoutUsesThreeWithSortedDistinctUses)
{
    extract::UiAssetUses uses;
    EXPECT_EQ(
        extract::image_resolved_form(image_sheet(7), resolved_image(), uses),
        kImageHead +
            "\n  (file \"menu_a/7.png\") (size 64 1) (set \"menu_a\") (asset 301) (texture 2) (art flat))\n");
    uses.sprite_uses[7] = {{"B", "z"}, {"A", "y"}, {"A", "x"}, {"A", "x"}, {"B", "z"}};
    // A use of another sprite, which must not show up in row 7.
    uses.sprite_uses[8] = {{"C", "w"}};
    EXPECT_EQ(extract::image_resolved_form(image_sheet(7), resolved_image(), uses),
              kImageHead +
                  "\n  (file \"menu_a/7.png\") (size 64 1) (set \"menu_a\") (asset 301) (texture 2) (art "
                  "flat)\n  (screens A B) (used-by (A x) (A y) (B z)))\n");
    uses.sprite_uses[7] = {{"A", "x"}, {"A", "x"}, {"A", "y"}};
    EXPECT_NE(extract::image_resolved_form(image_sheet(7), resolved_image(), uses)
                  .find("\n  (screens A) (used-by (A x) (A y)))\n"),
              std::string::npos);
}

// Unlike sprite uses, loads keep their order and their repeats, and an empty screen is printed as
// "-".
TEST(ImageIndexForms, SetLineWithLoadsInTheOrderMetAndManifestLines)
{
    const extract::ImageSetLine line{301, "menu_a", "ui_pack+0x1a00", 40, 3, 5, 7, 19};
    extract::UiAssetUses uses;
    const std::string head = "(image-set (asset 301) (set \"menu_a\") (source \"ui_pack+0x1a00\") (slots 40 "
                             "3) (images 5) (ids 7 19)";
    EXPECT_EQ(extract::image_set_form(line, uses), head + ")\n");
    uses.set_loaders[301] = {{"title", "code:title_load"}, {"", "menu_boot"}, {"title", "code:title_load"}};
    EXPECT_EQ(extract::image_set_form(line, uses),
              head + "\n  (loaded-by (title code:title_load) (- menu_boot) (title code:title_load)))\n");
    // The manifest line is shorter: it leaves out the set name, slots, ids and loads.
    EXPECT_EQ(extract::image_set_manifest_line(line),
              "(ui-image-set (asset 301) (source \"ui_pack+0x1a00\") (images 5))");
    EXPECT_EQ(extract::images_manifest_line(2, 3761),
              "(ui-images (index \"ui/images.sexp\") (sprites 2) (unresolved 3761))");
}

TEST(ImageIndexForms, HeaderKeepsItsSecondLine)
{
    const std::string header = extract::image_index_header();
    EXPECT_NE(
        header.find("\n;; then the standard images. set/asset/texture: where the pixels come from; slot: the "
                    "texture handle the registry names; rect: texels on that sheet;\n"),
        std::string::npos);
    // rfind from position 0 can match only at the very start, so this is a starts-with check.
    EXPECT_EQ(header.rfind(";; ", 0), 0u);
    // The final newline keeps the first row off the last comment line.
    EXPECT_EQ(header.back(), '\n');
}

TEST(WriteImageIndex, WholeTextOrAFailureWhenTheEndIsCut)
{
    qt_test::TempDir dir;
    std::filesystem::create_directories(dir / "ui");
    ASSERT_TRUE(extract::write_image_index(dir.path().string(), "(image)\n"));
    EXPECT_EQ(qt_test::read_file(dir / "ui/images.sexp"), "(image)\n");
    // The symlink can't be created while the first file still has that name.
    std::filesystem::remove(dir / "ui/images.sexp");
    // /dev/full opens normally but fails every write for lack of space. So short a text may sit in
    // a buffer until the flush or close, so the writer has to check for errors after that point as
    // well.
    std::filesystem::create_symlink("/dev/full", dir / "ui/images.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::write_image_index(dir.path().string(), "(image)\n"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: can't write ui/images.sexp\n");
}

} // namespace
