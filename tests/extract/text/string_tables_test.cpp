/*
 * Checks the two files that write_string_tables puts in a folder: tables.sexp for strings that
 * name a table, and strings.sexp for the loose ones. File contents are compared byte for byte, so
 * a change in header, order, spacing or escaping shows up here. The same call sets a counter for
 * either kind and adds manifest entries, and the last test fixes what is left when the second file
 * cannot be written.
 */
#include "extract/text/string_tables.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

const char* const kTablesHead =
    ";; Strings of the game's tables: (string \"<table>.<row>.<field>\" \"UTF-8\")\n"
    ";; (docs/text-and-scripts.md). (missing n): pairs the game draws as blanks.\n";

std::string strings_head()
{
    return ";; Every other displayable Shift-JIS string in .rdata and .data, by address: str.19b41c is\n"
           ";; the string at 0x19b41c; used-by lists the pointers to it ((data VA) a word, (code VA)\n"
           ";; an instruction's operand); none means nothing points at it.\n";
}

// Makes a string with an empty table name, which is what sends it to strings.sexp. The references
// are only labels, numbered from "(data 0x100)" on.
extract::HarvestedString loose(const std::string& key, const std::string& text, int refs, int missing = 0)
{
    extract::HarvestedString s;
    s.key = key;
    s.text = text;
    s.missing = missing;
    for (int i = 0; i < refs; ++i)
        s.used_by.push_back("(data 0x" + std::to_string(100 + i) + ")");
    return s;
}

TEST(WriteStringTables, LinesByKindWithTheirReferencesAndCounters)
{
    qt_test::TempDir dir;
    extract::HarvestedString table;
    table.key = "save-dialog.2.line3";
    table.table = "save-dialog";
    // Quotes and backslashes have to be escaped in the file, or the string would end early when
    // read back.
    table.text = "say \"hi\" \\ now";
    table.missing = 2;
    extract::HarvestedString table2;
    table2.key = "body.0.name";
    table2.table = "body";
    table2.text = "B";
    // Eight and nine references sit on either side of the limit: eight are all written, while nine
    // become the first eight and "(and 1)".
    const std::vector<extract::HarvestedString> list = {table, table2, loose("str.000010", "eight", 8),
                                                        loose("str.000020", "nine", 9, 1),
                                                        loose("str.001000", "none", 0)};
    FamilyManifest manifest;
    std::int32_t tables = 0;
    std::int32_t strings = 0;
    ASSERT_TRUE(extract::write_string_tables(list, dir.path().string(), manifest, tables, strings));
    EXPECT_EQ(tables, 2);
    EXPECT_EQ(strings, 3);
    // Lines keep the order of the list, so save-dialog stays before body. A table string gets no
    // used-by part, and a missing count of 0 is not written.
    EXPECT_EQ(qt_test::read_file(dir / "tables.sexp"),
              std::string(kTablesHead) +
                  "(string \"save-dialog.2.line3\" \"say \\\"hi\\\" \\\\ now\" (missing 2))\n"
                  "(string \"body.0.name\" \"B\")\n");
    EXPECT_EQ(
        qt_test::read_file(dir / "strings.sexp"),
        strings_head() +
            "(string \"str.000010\" \"eight\" (used-by (data 0x100) (data 0x101) (data 0x102) (data 0x103)"
            " (data 0x104) (data 0x105) (data 0x106) (data 0x107)))\n"
            "(string \"str.000020\" \"nine\" (missing 1) (used-by (data 0x100) (data 0x101) (data 0x102)"
            " (data 0x103) (data 0x104) (data 0x105) (data 0x106) (data 0x107) (and 1)))\n"
            "(string \"str.001000\" \"none\" (used-by none))\n");
    // The manifest names the files under text/, whatever folder they were written to.
    EXPECT_EQ(manifest.entries,
              (std::vector<std::string>{"(text-strings (file \"text/tables.sexp\") (strings 2))",
                                        "(text-strings (file \"text/strings.sexp\") (strings 3))"}));
}

TEST(WriteStringTables, AnEmptyListWritesTheHeadersOnly)
{
    qt_test::TempDir dir;
    FamilyManifest manifest;
    std::int32_t tables = 0;
    std::int32_t strings = 0;
    // No strings is still a success: both files exist and both entries are added with a count of
    // 0.
    ASSERT_TRUE(extract::write_string_tables({}, dir.path().string(), manifest, tables, strings));
    EXPECT_EQ(qt_test::read_file(dir / "tables.sexp"), kTablesHead);
    EXPECT_EQ(qt_test::read_file(dir / "strings.sexp"), strings_head());
    EXPECT_EQ(manifest.entries,
              (std::vector<std::string>{"(text-strings (file \"text/tables.sexp\") (strings 0))",
                                        "(text-strings (file \"text/strings.sexp\") (strings 0))"}));
}

TEST(WriteStringTables, AFailedFileAddsNoEntryAndKeepsTheTablesFile)
{
    qt_test::TempDir dir;
    // /dev/full can be opened but refuses the data with a full-disk error, so the failure comes
    // from writing, not from opening.
    std::filesystem::create_symlink("/dev/full", dir / "strings.sexp");
    FamilyManifest manifest;
    std::int32_t tables = 0;
    std::int32_t strings = 0;
    EXPECT_FALSE(extract::write_string_tables({loose("str.000010", "a", 1)}, dir.path().string(), manifest,
                                              tables, strings));
    EXPECT_EQ(strings, 1); // raised before the write
    // Even the entry for tables.sexp is held back, although that file was written in full.
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_EQ(qt_test::read_file(dir / "tables.sexp"), kTablesHead);
}

} // namespace
