#include "ui/ui_files.h"

#include <gtest/gtest.h>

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

} // namespace
