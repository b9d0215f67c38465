#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/ui/layout_catalogue.h"
#include "support/test_support.h"
#include "ui_family_disc.h"

namespace {

using uifamily_test::UiDisc;

std::size_t placed_tables()
{
    std::size_t placed = 0;
    for (const extract::LayoutCatalogueRow& row : extract::layout_catalogue())
        placed += extract::layout_row_placed(row) ? 1 : 0;
    return placed;
}

} // namespace

// The whole family on an empty executable: the 40 screen files, both timelines and the
// index, in that order in the manifest and on standard output.
TEST(ExtractUi, LayoutsTimelinesThenImages)
{
    UiDisc u;
    u.open();
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    ASSERT_TRUE(result.result) << result.err;
    const std::filesystem::path ui = u.dir / "data/ui";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ui / "layouts"))
        files += entry.path().extension() == ".sexp" ? 1 : 0;
    EXPECT_EQ(files, 40u);
    EXPECT_TRUE(std::filesystem::exists(ui / "layouts/spec_gantrek.sexp"));
    EXPECT_TRUE(std::filesystem::exists(ui / "layouts/keep_sv.sexp"));
    EXPECT_FALSE(std::filesystem::exists(ui / "layouts/message_box.sexp"));
    EXPECT_TRUE(std::filesystem::exists(ui / "images.sexp"));
    ASSERT_EQ(manifest.entries.size(), 40u + 2u + 1u);
    EXPECT_TRUE(
        manifest.entries[0].starts_with("(ui-layouts (screen adjust) (file \"ui/layouts/adjust.sexp\")"));
    EXPECT_TRUE(manifest.entries[40].starts_with("(ui-timeline "));
    EXPECT_EQ(manifest.entries[42], "(ui-images (index \"ui/images.sexp\") (sprites 0) (unresolved 3763))");
    EXPECT_TRUE(result.out.starts_with("ui: " + std::to_string(placed_tables()) +
                                       " layout tables in 40 screen files\n"))
        << result.out;
    EXPECT_TRUE(
        result.out.ends_with("ui: 0 sprite images from 0 texture sets, 3763 registry rows unresolved\n"));
}

// A layout file that fails stops the family before the timelines and the pictures.
TEST(ExtractUi, FailedLayoutStopsTheRest)
{
    UiDisc u;
    u.open();
    std::filesystem::create_directories(u.dir / "data/ui/layouts/attract.sexp");
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    EXPECT_FALSE(result.result);
    EXPECT_TRUE(result.err.starts_with("ui: can't write ")) << result.err;
    EXPECT_EQ(manifest.entries.size(), 3u); // adjust, area_select, assemble
    EXPECT_TRUE(std::filesystem::is_empty(u.dir / "data/ui/timelines"));
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/images.sexp"));
}

// The index a link to a full device: the family fails with the index's message.
TEST(ExtractUi, UnwritableIndexFails)
{
    UiDisc u;
    u.open();
    std::filesystem::create_directories(u.dir / "data/ui");
    std::filesystem::create_symlink("/dev/full", u.dir / "data/ui/images.sexp");
    FamilyManifest manifest;
    const auto result =
        uifamily_test::ui_run([&] { return extract::extract_ui(u.disc, u.context, manifest); });
    EXPECT_FALSE(result.result);
    EXPECT_TRUE(result.err.ends_with("ui: can't write ui/images.sexp\n")) << result.err;
    EXPECT_EQ(manifest.entries.size(), 42u);
}
