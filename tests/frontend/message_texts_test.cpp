/*
 * Checks how string records become a table of texts by 32-bit id, and how read_text_strings fills
 * that table on first use. The parsing tests run on literal records. The reading tests take the
 * file from a pack or from the data folder and call more than once, since the first read, good or
 * bad, settles the answers for that Ui.
 */
#include "frontend/message_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "sexp/sexp_parser.h"
#include "support/core_pack.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

// Parses the records, adds them to a fresh table and copies it into an ordered map, so a whole
// table can be compared and printed at once.
std::map<std::uint32_t, std::string> strings_of(const std::string& text)
{
    MessageTable table;
    text_strings_add(table, bsexp::sexp_parse_text(text));
    std::map<std::uint32_t, std::string> texts;
    for (const auto& [id, value] : table.texts)
        texts.emplace(id, value);
    return texts;
}

struct StringsCase {
    const char* what;
    const char* text;
    std::map<std::uint32_t, std::string> want;
};

TEST(MessageTexts, RecordsGiveTheirOwnAddressAndReferences)
{
    // A record's own address is set if the id is still free, while a reference replaces what is
    // there. So in the third case 0x50 keeps "by reference", and in the fourth 0x60 changes from
    // "own" to "later". Addresses are hexadecimal with or without 0x: 40 and 0x40 are one id.
    const StringsCase cases[] = {
        {"own address and a reference",
         R"((string str.01a2b3 "Hello" (used-by (data 0x2000) (code 0x3000) plain)))",
         {{0x01a2b3u, "Hello"}, {0x2000u, "Hello"}}},
        {"two records giving one reference: the later wins",
         R"((string str.10 "first" (used-by (data 40)))
            (string str.20 "second" (used-by (data 0x40))))",
         {{0x10u, "first"}, {0x20u, "second"}, {0x40u, "second"}}},
        {"an own address already set by a reference keeps it",
         R"((string str.30 "by reference" (used-by (data 50)))
            (string str.50 "own" (used-by)))",
         {{0x30u, "by reference"}, {0x50u, "by reference"}}},
        {"a reference replaces an earlier own address",
         R"((string str.60 "own" (used-by))
            (string str.70 "later" (used-by (data 60))))",
         {{0x60u, "later"}, {0x70u, "later"}}},
        {"the three-child header adds nothing",
         R"((text-strings (file "text/strings.sexp") (strings 2)))",
         {}},
        {"a name without the prefix gives no address",
         R"((string other.10 "x" (used-by (data 11))) (string str. "short" (used-by)))",
         {{0x11u, "x"}}},
        {"a str. name without hex digits answers id 0",
         R"((string str.zz "zero" (used-by)))",
         {{0u, "zero"}}},
        {"children past the used-by list are ignored",
         R"((string str.80 "x" (used-by) (data 90)) atom)",
         {{0x80u, "x"}}},
        {"a cut address keeps its low 32 bits",
         R"((string str.123456789 "long" (used-by)))",
         {{0x23456789u, "long"}}},
    };
    for (const StringsCase& c : cases)
        EXPECT_EQ(strings_of(c.text), c.want) << c.what;
}

// The ids are libc's hexadecimal reading of the spellings, cut to 32 bits.
TEST(MessageTexts, IdsMatchLibcHexadecimal)
{
    // The spellings cover where reading stops and what is cut: "12zz" gives 0x12, "-1" gives
    // 0xffffffff, and "123456789abcdef0" keeps 0x9abcdef0. The last has 17 digits, too many for 64
    // bits, so strtoul answers its largest value, whose low 32 bits are all set.
    const std::vector<std::string> spellings = {
        "0",    "1f", "0x1F", "ABCDEF", "ffffffff",         "100000000",
        "12zz", " 7", "-1",   "0x",     "123456789abcdef0", "fedcba98765432101"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // The name lacks the str. prefix, so the one id in the table comes from the reference. The
        // quotes keep the leading space of " 7".
        const auto texts = strings_of("(string none \"t\" (used-by (data \"" + spellings[i] + "\")))");
        // Has to hold before begin() is read, as an empty map has no first entry.
        ASSERT_EQ(texts.size(), 1u) << spellings[i];
        EXPECT_EQ(texts.begin()->first, std::uint32_t(libc[i].strtoul_hex)) << spellings[i];
    }
}

TEST(ReadTextStrings, LooksTextsUpFromThePackOnce)
{
    qt_test::TempDir dir;
    const std::string text = R"((text-strings (file "text/strings.sexp") (strings 1))
        (string str.1234 "Machine ready" (used-by (data 0x5678))))";
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, kTextStringsFile,
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;
    Ui ui;
    ui.packs = &library;
    ui.data_folder = (dir / "data").string();
    // Names the pack that holds the file, which is how the read finds it in the library and not in
    // the folder.
    ui.file_packs[kTextStringsFile] = "core";
    EXPECT_EQ(read_text_strings(ui, 0x1234u), "Machine ready");
    EXPECT_EQ(read_text_strings(ui, 0x5678u), "Machine ready");
    // An id that is not in the table gives an empty text and no failure.
    EXPECT_EQ(read_text_strings(ui, 0x9999u), "");
    EXPECT_TRUE(ui.messages.loaded);
}

// A file that fails leaves every text empty for the run, silently, even when it shows up later.
TEST(ReadTextStrings, FailedReadStaysEmpty)
{
    qt_test::TempDir dir;
    Ui ui;
    ui.data_folder = dir.path().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_text_strings(ui, 0x10u), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The file is valid and in the right place now, but the first call has already settled that
    // there are no texts.
    qt_test::write_file(dir / "text/strings.sexp", R"((string str.10 "late" (used-by)))");
    EXPECT_EQ(read_text_strings(ui, 0x10u), "");
}

// A damaged file in the data folder is named once, with the parser's line; its texts stay empty.
TEST(ReadTextStrings, ADamagedFileInTheDataFolderIsSaidOnce)
{
    qt_test::TempDir dir;
    // The third closing bracket at the end has no partner, which is the error the message reports.
    qt_test::write_file(dir / "text/strings.sexp", "(string str.10 \"cut\" (used-by)))\n");
    Ui ui;
    ui.data_folder = dir.path().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_text_strings(ui, 0x10u), "");
    EXPECT_EQ(read_text_strings(ui, 0x10u), "");
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string line = "text: can't parse " + (dir / "text/strings.sexp").string() +
                             ": unexpected ')' at line 1; going on without its texts\n";
    EXPECT_NE(printed.find(line), std::string::npos) << printed;
    // The first and the last place of the file name are the same, so two reads printed it a single
    // time.
    EXPECT_EQ(printed.find("strings.sexp"), printed.rfind("strings.sexp")) << "once: " << printed;
}

// Without a pack holding it the file is read from the data folder.
TEST(ReadTextStrings, ReadsTheDataFolderWithoutAPack)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "text/strings.sexp", R"((string str.10 "loose" (used-by)))");
    Ui ui;
    ui.data_folder = dir.path().string();
    EXPECT_EQ(read_text_strings(ui, 0x10u), "loose");
}

TEST(UiTextCodesEnded, PutsTheEndCodeBack)
{
    Ui ui;
    // The expected codes are built from ui_text_codes itself, so the test holds whatever codes the
    // letters have. An empty text still gets the end code.
    const std::vector<std::int16_t> plain = ui_text_codes(ui, "ab");
    std::vector<std::int16_t> want = plain;
    want.push_back(kGlyphEnd);
    EXPECT_EQ(ui_text_codes_ended(ui, "ab"), want);
    EXPECT_EQ(ui_text_codes_ended(ui, ""), (std::vector<std::int16_t>{kGlyphEnd}));
}

} // namespace
