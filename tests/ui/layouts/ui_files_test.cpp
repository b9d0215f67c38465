/*
 * Checks how ui_read_file finds the pack that holds a file, and how ui_release_screen_packs lets
 * go of the packs opened that way. A read looks up the file's pack, opens it through the library
 * and notes its name in opened_packs, except for core, which stays open throughout. Releasing
 * empties that list and the library's cache together, after which a read can open a pack again.
 */
#include "ui/layouts/ui_files.h"

#include <gtest/gtest.h>

#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/support/ui_test_packs.h"
#include "ui/ui.h"

namespace {

TEST(UiReadFile, NoPackHoldsTheFile)
{
    // This Ui has been given neither a library nor an entry for the file, so the lookup fails
    // before any pack could be opened. The caller gets the same words as standard error, without
    // the "ui: " prefix.
    Ui ui;
    bsexp::SexpDocument doc;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui_read_file(ui, "tables/bodies.sexp", doc, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds tables/bodies.sexp\n");
    EXPECT_EQ(error, "no pack holds tables/bodies.sexp");
    EXPECT_TRUE(ui.opened_packs.empty());
}

// A pack that is named but cannot be opened: its own error is printed, and the read
// fails as one no pack holds.
TEST(UiReadFile, PackThatCannotOpenIsReported)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;

    Ui ui;
    ui.packs = &library;
    // The library opens, but it has no pack stage9, so the file is known and its pack is not.
    ui.file_packs["tables/bodies.sexp"] = "stage9";
    bsexp::SexpDocument doc;
    std::string expected;
    // Asks the library directly first to learn its own wording, which the printed line must then
    // repeat.
    EXPECT_EQ(library.get("stage9", expected), nullptr);
    ASSERT_FALSE(expected.empty());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui_read_file(ui, "tables/bodies.sexp", doc, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: " + expected + "\n");
    EXPECT_EQ(error, "no pack holds tables/bodies.sexp");
}

TEST(UiReleaseScreenPacks, UnmapsTheScreensPacksOnly)
{
    const std::vector<ui_test::TestPack> packs = {
        {"core", {{"tables/a.sexp", "(a 1)"}}, {}},
        {"screen", {{"ui/layouts/x.sexp", "(table t (layout int) (values 1))"}}, {}},
        {"other", {{"tables/b.sexp", "(b 2)"}}, {}},
    };
    ui_test::UiPacks set(packs);
    ASSERT_TRUE(set.opened()) << set.error();
    // Tells the Ui which pack holds which file; the reads below give file names only.
    set.index_entries(packs);
    Ui& ui = set.ui();
    bsexp::SexpDocument doc;
    std::string error;
    ASSERT_TRUE(ui_read_file(ui, "tables/b.sexp", doc, error)) << error;
    ASSERT_TRUE(ui_read_file(ui, "tables/a.sexp", doc, error)) << error;
    ASSERT_TRUE(ui_read_file(ui, "ui/layouts/x.sexp", doc, error)) << error;
    ASSERT_TRUE(ui_read_file(ui, "tables/b.sexp", doc, error)) << error;
    // other was read twice and is listed once; core was read too and isn't listed at all.
    EXPECT_EQ(ui.opened_packs, (std::vector<std::string>{"other", "screen"}));
    EXPECT_EQ(set.library().cached_names(), (std::vector<std::string>{"other", "screen"}));

    ui_release_screen_packs(ui);
    EXPECT_TRUE(ui.opened_packs.empty());
    EXPECT_TRUE(set.library().cached_names().empty());
    EXPECT_TRUE(set.library().core().is_open());
    // core was not released, so this works at once and still leaves opened_packs empty.
    ASSERT_TRUE(ui_read_file(ui, "tables/a.sexp", doc, error)) << error;
    EXPECT_TRUE(ui.opened_packs.empty());

    // A later read maps the pack again.
    ASSERT_TRUE(ui_read_file(ui, "ui/layouts/x.sexp", doc, error)) << error;
    EXPECT_EQ(ui.opened_packs, (std::vector<std::string>{"screen"}));
    EXPECT_TRUE(set.library().is_cached("screen"));
}

} // namespace
