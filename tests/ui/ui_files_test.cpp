#include "ui/ui_files.h"

#include <gtest/gtest.h>

#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

TEST(UiReadFile, NoPackHoldsTheFile)
{
    Ui ui;
    bsexp::SexpDocument doc;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui_read_file(ui, "tables/bodies.sexp", doc, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds tables/bodies.sexp\n");
    EXPECT_EQ(error, "no pack holds tables/bodies.sexp");
    EXPECT_TRUE(ui.opened_packs.empty());
}

// A pack that is named but cannot be opened: its own error comes back, and nothing is
// printed here, so the caller's report is the only line.
TEST(UiReadFile, PackThatCannotOpenIsReportedOnce)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;

    Ui ui;
    ui.packs = &library;
    ui.file_packs["tables/bodies.sexp"] = "stage9";
    bsexp::SexpDocument doc;
    std::string expected;
    EXPECT_EQ(library.get("stage9", expected), nullptr);
    ASSERT_FALSE(expected.empty());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui_read_file(ui, "tables/bodies.sexp", doc, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, expected);
}

} // namespace
