#include "frontend/text_strings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frontend/message_texts.h"
#include "frontend/player_name_text.h"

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

// The lines of a capture that speak of a file.
std::vector<std::string> lines_naming(const std::string& printed, const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        if (line.find(file) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// A damaged messages file is said once, with the parser's message and line, whichever of its
// readers meets it first and however often they ask; they all go on without its texts.
TEST(TextStringsDamaged, ADamagedFileIsSaidOnceByAllItsReaders)
{
    struct Case {
        const char* what;
        std::string text;
        const char* reason; // the parser's, up to " at line"
    };
    const Case cases[] = {
        {"cut in half", "(string \"str.25bae0\" \"Pilot\")\n(string \"str.25bae4\" \"Pi",
         "unterminated string"},
        {"noise", "(string \"str.25bae0\" \"Pilot\")\n\x01)\xff))(\x7f", "unexpected ')'"},
        {"nested a million deep", std::string(1000000, '('), "nesting too deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text_strings_reset();
        qt_test::TempDir dir;
        PackBuilder builder;
        builder.add_entry(pack_kind_sexp, kPackNoId, kFile,
                          std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        std::string error;
        ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
        std::filesystem::create_directories(dir / "data");
        PackLibrary library;
        ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;
        Ui ui;
        ui.packs = &library;
        ui.file_packs[kFile] = "core";
        testing::internal::CaptureStderr();
        EXPECT_TRUE(default_player_name(ui).empty());
        EXPECT_EQ(text_string_by_key(ui, "str.25bae0"), "");
        EXPECT_EQ(text_string_by_key(ui, "str.25bae0"), "");
        EXPECT_EQ(read_text_strings(ui, 0x25bae0u), "");
        text_strings_reset();
        const std::vector<std::string> lines = lines_naming(testing::internal::GetCapturedStderr(), kFile);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines[0];
        const std::string head = std::string("text: can't parse ") + kFile + ": " + c.reason;
        EXPECT_NE(line.find(head), std::string::npos) << line;
        EXPECT_NE(line.find(" at line "), std::string::npos) << line;
        EXPECT_NE(line.find("; going on without its texts"), std::string::npos) << line;
    }
}

} // namespace
