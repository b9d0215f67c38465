/*
 * Builds small packs, runs ui_read_images over them and checks what it leaves in the Ui: the pack
 * that each file name belongs to, the image paths indexed by id, and the font. The font is written
 * as a loose file in the data folder before the read, because it is taken from there and not from
 * a pack. The failure cases check the error text and how far the reading had got.
 */
#include "ui/sprites/ui_images.h"

#include <gtest/gtest.h>

#include "ui/support/ui_test_packs.h"

namespace {

using ui_test::TestPack;
using ui_test::UiPacks;

const char* const kImagesFont =
    "(atlas (size 512 2048) (cell 18) (per-row 28))\n(glyph 1 \"A\" (advance 10))\n";

TEST(UiReadImages, FileIndexKeepsTheFirstPack)
{
    // A pack's third member lists further names, and a name counts for the pack whether it is held
    // or just listed. The first pack in order wins: menus lists ui/images.sexp too, but it stays
    // with core.
    const std::vector<TestPack> packs = {
        {"core", {{"ui/images.sexp", "(image (id 0) (file \"a.png\"))"}, {"tables/states.sexp", "()"}}, {}},
        {"menus",
         {{"ui/layouts/title.sexp", "()"}},
         {"ui/layouts/title.sexp", "ui/images.sexp", "", "x.sexp"}},
        {"more", {}, {"ui/layouts/title.sexp", "tables/states.sexp", "y.sexp"}},
    };
    UiPacks set(packs);
    ASSERT_TRUE(set.opened()) << set.error();
    qt_test::write_file(set.data() / "text/font.sexp", kImagesFont);
    Ui ui;
    std::string error;
    ASSERT_TRUE(ui_read_images(ui, set.library(), set.data().string(), error)) << error;
    EXPECT_EQ(ui.data_folder, set.data().string());
    // The Ui keeps the library's address, so the library must outlive it; set is declared before
    // ui and is therefore destroyed after it.
    EXPECT_EQ(ui.packs, &set.library());
    const std::map<std::string, std::string, std::less<>> expected = {
        {"", "core"}, // the plan entry's own empty name
        {"tables/states.sexp", "core"},
        {"ui/images.sexp", "core"},
        {"ui/layouts/title.sexp", "menus"},
        {"x.sexp", "menus"},
        {"y.sexp", "more"},
    };
    EXPECT_EQ(ui.file_packs, expected);
    EXPECT_EQ(ui.images, (std::vector<std::string>{"ui/images/a.png"}));
    EXPECT_EQ(ui.font.glyphs.at('A'), 1);
    EXPECT_TRUE(ui.opened_packs.empty());
}

struct ImageCase {
    const char* text;
    std::vector<std::string> images;
};

TEST(UiReadImages, ImageIds)
{
    const std::vector<std::string> three = {"", "", "", "ui/images/F"};
    std::vector<std::string> top(65537);
    top[65536] = "ui/images/top";
    // The list is as long as the highest accepted id plus one, so id 3 gives four entries. A
    // repeated id takes the later file, ids run from 0 to 65536 in plain decimal, and a refused
    // form is skipped without failing the read. An image without a file still takes its place,
    // with the bare folder as its path.
    const ImageCase cases[] = {
        {"(image (id 3) (file \"F\"))", three},
        {"(image (id 3) (file \"G\")) (image (id 3) (file \"F\"))", three},
        {"(image (id 3) (file F))", three},
        {"(image (id 65536) (file \"top\"))", top},
        {"(image (id 65537) (file \"x\")) (image (id -1) (file \"x\")) (image (id 3.5) (file \"x\"))"
         " (image (id 0x3) (file \"x\")) (image (file \"x\")) (image-set (id 1) (file \"x\"))",
         {}},
        {"(image (id 1))", {"", "ui/images/"}},
        {"(standard-image (id 0)) ;; comment\n(image (id 0) (file \"a/b.png\") (size 4 4))",
         {"ui/images/a/b.png"}},
    };
    for (const ImageCase& c : cases) {
        const std::vector<TestPack> packs = {{"core", {{"ui/images.sexp", c.text}}, {}}};
        UiPacks set(packs);
        ASSERT_TRUE(set.opened()) << set.error();
        qt_test::write_file(set.data() / "text/font.sexp", kImagesFont);
        Ui ui;
        std::string error;
        ASSERT_TRUE(ui_read_images(ui, set.library(), set.data().string(), error)) << c.text << ": " << error;
        EXPECT_EQ(ui.images, c.images) << c.text;
    }
}

TEST(UiReadImages, Failures)
{
    struct FailureCase {
        std::vector<TestPack> packs;
        bool font;
        std::string error; // after the data folder when it begins with '/'
        std::size_t images;
    };
    // The images are read before the font, so the run without a font file fails with two entries
    // already stored for id 1.
    const FailureCase cases[] = {
        {{{"core", {}, {}}}, true, "no pack holds ui/images.sexp", 0},
        {{{"core", {{"ui/images.sexp", "(image (id 0)"}}, {}}}, true, "can't parse ui/images.sexp", 0},
        {{{"core", {{"ui/images.sexp", "(image (id 1))"}}, {}}}, false, "can't open /text/font.sexp", 2},
    };
    for (const FailureCase& c : cases) {
        UiPacks set(c.packs);
        ASSERT_TRUE(set.opened()) << set.error();
        if (c.font) {
            qt_test::write_file(set.data() / "text/font.sexp", kImagesFont);
        }
        Ui ui;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ui_read_images(ui, set.library(), set.data().string(), error));
        testing::internal::GetCapturedStderr();
        std::string expected = c.error;
        // The data folder goes in at a slash that follows a space. The first message has a slash
        // too, inside ui/images.sexp, and must stay as it is.
        if (c.error.find(" /") != std::string::npos) {
            expected.insert(c.error.find('/'), set.data().string());
        }
        EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        EXPECT_EQ(ui.images.size(), c.images);
        EXPECT_TRUE(ui.font.glyphs.empty());
    }
}

} // namespace
