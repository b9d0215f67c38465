/*
 * Builds a temporary data folder and core pack for each load, runs ui_load on them and checks what
 * it leaves in the Ui. LoadPacks.write prepares the disk and opens the library, and ui_load then
 * depends on both: a file gone from the folder and an entry gone from the pack fail with different
 * reasons. Stderr is captured around the loads, because a start set that can't be found is only
 * reported there while the load still succeeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "packs/pack_library.h"
#include "render/renderer.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

namespace fs = std::filesystem;

// A data folder and a core pack holding the smallest menu files, opened in a library.
struct LoadPacks {
    // The folder is declared before the library and so is destroyed after it, which keeps the
    // files in place for as long as the library lives.
    qt_test::TempDir dir;
    PackLibrary library;
    std::string error;

    // change, when given, alters the data folder after the menu files are written.
    template <typename Change>
    bool write(Change change, bool images_in_pack = true)
    {
        PackBuilder core;
        qt_test::add_menu_files(core, dir / "data");
        // Only the pack loses the image list here. The step leaves the file on disk alone, so the
        // load has to fail on the pack lookup and not on opening the file.
        if (!images_in_pack)
            std::erase_if(core.entries, [](const PackBuilderEntry& e) { return e.name == "ui/images.sexp"; });
        change(dir / "data");
        // The pack has to be on disk before the library opens its folder. Both steps put their
        // reason in error, and a failed write skips the open.
        return qt_test::write_core_pack(core, dir / "packs", dir / "data", error) &&
               library.open((dir / "data").string(), (dir / "packs").string(), error);
    }
};

TEST(UiLoad, ReadsTheMenuFilesAndPutsTheStartSetsInUse)
{
    LoadPacks packs;
    ASSERT_TRUE(packs.write([](const fs::path&) {})) << packs.error;
    Renderer renderer;
    Ui ui;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ui_load(ui, renderer, packs.library, nullptr, (packs.dir / "data").string(), error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ui.renderer, &renderer);
    EXPECT_EQ(ui.packs, &packs.library);
    // The last valid index must be kPictureKey itself, hence a size one above it.
    EXPECT_EQ(ui.slots.size(), std::size_t(kPictureKey) + 1) << "the effects' slots are there from the start";
    EXPECT_EQ(ui.file_packs.at("ui/images.sexp"), "core");
    ASSERT_EQ(ui.images.size(), 1u);
    EXPECT_EQ(ui.images[0], "ui/images/menu/plain.png");
    EXPECT_FALSE(ui.font.left.empty());
    ASSERT_EQ(ui.sheets.images.size(), 1u);
    EXPECT_EQ(ui.sheets.images[0].rect[2], 4.0f);
    EXPECT_EQ(ui.sheets.actors.size(), 28u);
    for (const qt_test::MenuTextureSet& set : qt_test::kMenuTextureSets) {
        SCOPED_TRACE(set.set);
        // The count is asserted first because at() throws on a missing key.
        ASSERT_EQ(ui.textures_in_use.count(set.key), 1u);
        EXPECT_EQ(ui.textures_in_use.at(set.key),
                  (packs.dir / "data").string() + "/" + qt_test::menu_texture_name(set.set));
    }
    // A frame finds every set's texture in its pack, below the data folder.
    testing::internal::CaptureStderr();
    ui_draw_frame(ui);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The cache is keyed by the texture name alone, while textures_in_use holds the same name with
    // the data folder in front.
    for (const qt_test::MenuTextureSet& set : qt_test::kMenuTextureSets)
        EXPECT_EQ(ui.texture_cache.count(qt_test::menu_texture_name(set.set)), 1u) << set.set;
}

TEST(UiLoad, MissingFilesFailWithTheReadersReason)
{
    struct Case {
        const char* name;
        bool images_in_pack;
        const char* removed; // under the data folder; null: none
        std::string error;   // after the data folder, when it starts with "/"
    };
    const Case cases[] = {
        {"image list in no pack", false, nullptr, "no pack holds ui/images.sexp"},
        {"font", true, "text/font.sexp", "can't open /text/font.sexp"},
        {"image sheets", true, "ui/images.sexp", "can't open /ui/images.sexp"},
        {"portraits", true, "ui/layouts/portraits.sexp", "can't open /ui/layouts/portraits.sexp"},
        {"manifest", true, "manifest.sexp", "can't open /manifest.sexp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPacks packs;
        const auto remove = [&](const fs::path& data) {
            // The case that removes nothing has a null name here, and a path must not be built
            // from a null pointer.
            if (c.removed != nullptr)
                fs::remove(data / c.removed);
        };
        // Without its manifest the data folder is no longer the one the pack was cooked from,
        // but the library only checks the pack's own source stamps.
        ASSERT_TRUE(packs.write(remove, c.images_in_pack)) << packs.error;
        Renderer renderer;
        Ui ui;
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ui_load(ui, renderer, packs.library, nullptr, (packs.dir / "data").string(), error));
        // Ends the capture and drops its text. Gtest allows one stderr capture at a time, so the
        // next case could not start its own without this.
        testing::internal::GetCapturedStderr();
        // The temporary folder is known only at run time, so it is spliced in after the 11
        // characters of "can't open ": with a data folder /tmp/x/data, the font case wants "can't
        // open /tmp/x/data/text/font.sexp". The pack message names no folder and is compared as it
        // stands.
        const std::string want = c.error.starts_with("can't open /")
                                     ? "can't open " + (packs.dir / "data").string() +
                                           c.error.substr(std::string("can't open ").size())
                                     : c.error;
        EXPECT_EQ(error, want);
        EXPECT_TRUE(ui.textures_in_use.empty());
    }
}

TEST(UiLoad, AnUnknownStartSetIsReportedAndSkipped)
{
    LoadPacks packs;
    ASSERT_TRUE(packs.write([](const fs::path& data) {
        // Only the first two sets stay in the manifest.
        std::string text = qt_test::read_file(data / "manifest.sexp");
        // Cuts from set 1636 to the end of the text, which takes 1637 with it. If the marker were
        // not found, substr would keep the whole text and the two expected messages would not
        // appear.
        text = text.substr(0, text.find("(texture-set (asset 1636)"));
        qt_test::write_file(data / "manifest.sexp", text);
    })) << packs.error;
    Renderer renderer;
    Ui ui;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ui_load(ui, renderer, packs.library, nullptr, (packs.dir / "data").string(), error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no texture set 1636\nui: no texture set 1637\n");
    EXPECT_EQ(ui.textures_in_use.size(), 2u);
}

} // namespace
