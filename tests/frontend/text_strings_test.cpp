#include "frontend/text_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

constexpr const char* kFile = "text/strings.sexp";

// A core pack holding text/strings.sexp with the given text, and a Ui that does not know
// the file yet (offer_file makes it findable); the table is empty before and after.
class TextStrings : public testing::Test {
protected:
    void SetUp() override { text_strings_reset(); }
    void TearDown() override { text_strings_reset(); }

    void write_strings(const std::string& text)
    {
        PackBuilder builder;
        builder.add_entry(pack_kind_sexp, kPackNoId, kFile,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
        std::string error;
        ASSERT_TRUE(qt_test::write_core_pack(builder, dir_ / "cooked", dir_ / "data", error)) << error;
        std::filesystem::create_directories(dir_ / "data");
        ASSERT_TRUE(library_.open((dir_ / "data").string(), (dir_ / "cooked").string(), error)) << error;
        ui_.packs = &library_;
    }
    void offer_file() { ui_.file_packs[kFile] = "core"; }

    qt_test::TempDir dir_;
    PackLibrary library_;
    Ui ui_;
};

TEST_F(TextStrings, LaterFormsWinAndShortFormsAreSkipped)
{
    write_strings("(string \"str.19c608\" \"A\")\n"
                  "loose\n"
                  "(string \"str.19c608\" \"B\")\n"
                  "(string \"str.000002\")\n"
                  "(string str.000003 \"plain key\" \"extra\")\n");
    offer_file();
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"str.19c608", "B"},         // the second form replaced the first
        {"str.000002", ""},          // a head and a key, no text
        {"str.000003", "plain key"}, // an atom key; elements past the text are ignored
        {"str.ffffff", ""},          // absent
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_string_by_key(ui_, c.key), c.text) << c.key;
}

TEST_F(TextStrings, AMissingFileIsReadAgainOnTheNextCall)
{
    write_strings("(string \"str.25bae0\" \"Pilot\")\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(text_string_by_key(ui_, "str.25bae0"), "");
    // Only the file reader speaks of the failure.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds text/strings.sexp\n");

    offer_file();
    EXPECT_EQ(text_string_by_key(ui_, "str.25bae0"), "Pilot");

    // Once filled, the table is not read again.
    ui_.file_packs.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(text_string_by_key(ui_, "str.25bae0"), "Pilot");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TextStrings, AFileWithoutStringsLeavesTheTableEmpty)
{
    write_strings("(string \"str.000001\")\nloose\n");
    offer_file();
    EXPECT_EQ(text_string_by_key(ui_, "str.000001"), "");
    ui_.file_packs.clear();
    // Still empty, so the next call tries the file again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(text_string_by_key(ui_, "str.000001"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds text/strings.sexp\n");
}

} // namespace
