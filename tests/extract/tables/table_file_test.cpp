/*
 * Checks that writing a table yields the exact file text, one manifest entry and one more in the
 * file count, and that a failed write yields none of these. A test fills a TableFile and hands it
 * with the context of a fresh TablesRun to write_table_file, which puts the result under the run's
 * tables folder. Tests that pin whole texts go through expect_written, which also parses the file
 * and the entry back as s-expressions. The others call the writer themselves, to look at wrapped
 * rows, an old file being replaced, and the ways a write can fail.
 */
#include "extract/tables/table_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

using extract::TableFile;
using tables_test::TablesRun;

// Writes the table and checks the file, the one entry and the count.
void expect_written(TablesRun& run, const TableFile& table, const std::string& text, const std::string& entry)
{
    // The count and the number of entries are taken before the write, so the checks below ask for
    // growth by exactly one and hold for a run that has already written tables.
    const std::int32_t before = run.context.files_written;
    const std::size_t entries = run.manifest.entries.size();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(extract::write_table_file(run.context, table));
    const std::filesystem::path path = run.dir / "tables" / (table.name + ".sexp");
    const std::string written = qt_test::read_file(path);
    EXPECT_EQ(written, text);
    ASSERT_EQ(run.manifest.entries.size(), entries + 1);
    EXPECT_EQ(run.manifest.entries.back(), entry);
    EXPECT_EQ(run.context.files_written, before + 1);
    // The header and comments are comments: the forms are the rows.
    const bsexp::SexpDocument document = bsexp::sexp_parse(written);
    EXPECT_TRUE(document.ok);
    // The forms are compared with the rows held, not with row_count: a table with row_count 2 and
    // no rows must still parse to 0 forms.
    EXPECT_EQ(bsexp::sexp_top_form_count(document), table.rows.size());
    const bsexp::SexpDocument entry_document = bsexp::sexp_parse(entry);
    EXPECT_TRUE(entry_document.ok);
    EXPECT_EQ(bsexp::sexp_top_form_count(entry_document), 1u);
}

// row_count is left unset, so this also pins its default of 0. The address prints as lower-case
// hex without padding: 0x1BAE48 gives 0x1bae48.
TEST(WriteTableFile, EmptyTableIsTheTwoHeaderLines)
{
    TablesRun run;
    TableFile table;
    table.name = "empty";
    table.source = "sv_empty_table (EmptyRecord)";
    table.va = 0x1BAE48;
    expect_written(
        run, table,
        ";; empty: sv_empty_table (EmptyRecord) at 0x1bae48 in the retail XBE, 0 rows. Written by "
        "gs_extract (tables);\n"
        ";; see docs/tables.md.\n",
        "(table (file \"tables/empty.sexp\") (decomp \"sv_empty_table (EmptyRecord)\") (xbe 0x1bae48) "
        "(rows 0))");
}

// Three rows are added, yet the header and the entry both say 0 rows: table_add_row doesn't touch
// row_count, so whoever fills a table must set the count as well.
TEST(WriteTableFile, RowCountIsTheWritersNotTheRows)
{
    TablesRun run;
    TableFile table;
    table.name = "pools";
    table.source = "sv_pool (PoolRecord)";
    table.va = 0x205DA8;
    // Each comment gets its own ";; " line, after the two header lines and before the first row.
    table.comments = {"pool: the entries of one opponent pool", "(size n): how many"};
    // A row is its head word, its fields and a remark. An empty remark adds nothing; "a remark"
    // ends the line as " ; a remark", after the closing parenthesis.
    extract::table_add_row(table, {"pool", {"(id 0)", "(size 3)"}, ""});
    extract::table_add_row(table, {"pool", {"(id 1)", "(size -2)"}, "a remark"});
    extract::table_add_row(table, {"pool", {}, ""});
    expect_written(
        run, table,
        ";; pools: sv_pool (PoolRecord) at 0x205da8 in the retail XBE, 0 rows. Written by gs_extract "
        "(tables);\n"
        ";; see docs/tables.md.\n"
        ";; pool: the entries of one opponent pool\n"
        ";; (size n): how many\n"
        "(pool (id 0) (size 3))\n"
        "(pool (id 1) (size -2)) ; a remark\n"
        "(pool)\n",
        "(table (file \"tables/pools.sexp\") (decomp \"sv_pool (PoolRecord)\") (xbe 0x205da8) (rows 0))");
}

// Neither value is treated as missing: address 0 prints as 0x0, and the count -3 keeps its sign in
// both the header and the entry.
TEST(WriteTableFile, AddressZeroAndNegativeCount)
{
    TablesRun run;
    TableFile table;
    table.name = "zero";
    table.source = "s";
    table.va = 0;
    table.row_count = -3;
    expect_written(run, table,
                   ";; zero: s at 0x0 in the retail XBE, -3 rows. Written by gs_extract (tables);\n"
                   ";; see docs/tables.md.\n",
                   "(table (file \"tables/zero.sexp\") (decomp \"s\") (xbe 0x0) (rows -3))");
}

// Only the entry holds quoted strings, so only there does odd"na\me become odd\"na\\me. The header
// is a comment and the file name on disk uses the name as it is. The address is the largest 32-bit
// one and must not print as -1.
TEST(WriteTableFile, QuoteAndBackslashRawInTheHeaderEscapedInTheEntry)
{
    TablesRun run;
    TableFile table;
    table.name = "odd\"na\\me";
    table.source = "sv_\"x\" (A\\B)";
    table.va = 0xFFFFFFFF;
    table.row_count = 2;
    expect_written(
        run, table,
        ";; odd\"na\\me: sv_\"x\" (A\\B) at 0xffffffff in the retail XBE, 2 rows. Written by gs_extract "
        "(tables);\n"
        ";; see docs/tables.md.\n",
        "(table (file \"tables/odd\\\"na\\\\me.sexp\") (decomp \"sv_\\\"x\\\" (A\\\\B)\") (xbe 0xffffffff) "
        "(rows 2))");
    // The entry reads back to the very texts.
    const bsexp::SexpDocument entry = bsexp::sexp_parse(run.manifest.entries.back());
    const bsexp::SexpRef form = bsexp::sexp_top_form(entry, 0);
    EXPECT_EQ(bsexp::sexp_string_by_key(form, "file"), std::optional<std::string>("tables/odd\"na\\me.sexp"));
    EXPECT_EQ(bsexp::sexp_string_by_key(form, "decomp"), std::optional<std::string>(table.source));
}

TEST(WriteTableFile, WrappedRowsParseOneFormEach)
{
    TablesRun run;
    TableFile table;
    table.name = "long";
    table.source = "sv_long (LongRecord)";
    table.va = 0x10;
    table.row_count = 4;
    for (int k = 0; k < 4; ++k) {
        // Rows 1 and 3 carry a remark, so a comment after a wrapped row is parsed too and must not
        // swallow the row that follows.
        extract::TableRow row{"rec", {}, k % 2 ? "odd" : ""};
        // Field f holds f letters, and rows have 12, 24, 36 and 48 fields. Even the first row
        // comes to more than 200 characters, so none fits on a line of 100 columns.
        for (int f = 0; f < 12 * (k + 1); ++f)
            row.fields.push_back("(value" + std::to_string(f) + " \"" + std::string(f, 'x') + "\")");
        extract::table_add_row(table, row);
    }
    ASSERT_TRUE(extract::write_table_file(run.context, table));
    const std::string written = qt_test::read_file(run.dir / "tables" / "long.sexp");
    EXPECT_EQ(written.find("\n\n"), std::string::npos);
    EXPECT_EQ(written.back(), '\n');
    const bsexp::SexpDocument document = bsexp::sexp_parse(written);
    ASSERT_TRUE(document.ok);
    ASSERT_EQ(bsexp::sexp_top_form_count(document), 4u);
    // The head word counts as a child, hence the 1: row 0 has 13 children and row 3 has 49.
    for (std::uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(bsexp::sexp_child_count(bsexp::sexp_top_form(document, k)), 1 + 12 * (k + 1));
}

TEST(WriteTableFile, ReplacesAnExistingFile)
{
    TablesRun run;
    // The old file is far longer than the new one, so any of its bytes left behind past the new
    // end would be found.
    qt_test::write_file(run.dir / "tables" / "again.sexp", std::string(5000, '@'));
    TableFile table;
    table.name = "again";
    table.source = "s";
    ASSERT_TRUE(extract::write_table_file(run.context, table));
    EXPECT_EQ(qt_test::read_file(run.dir / "tables" / "again.sexp").find('@'), std::string::npos);
}

// Each way a file can't be written: the line, false, no entry, no count.
TEST(WriteTableFile, FailuresLeaveNoEntryAndNoCount)
{
    struct FailureCase {
        const char* what;
        // Runs after the folder has been removed, if it is to be, and before the write. The
        // lambdas capture nothing, which is what lets them convert to this plain function pointer.
        void (*prepare)(const std::filesystem::path& tables);
        // Also sets what the last check expects: a folder that was removed must still be missing
        // after the failed write.
        bool remove_tables;
    };
    const FailureCase cases[] = {
        {"a missing tables folder", [](const std::filesystem::path&) {}, true},
        {"a folder at the file's path",
         [](const std::filesystem::path& tables) { std::filesystem::create_directories(tables / "t.sexp"); },
         false},
        // Opens and takes the bytes, then fails at the flush, as a full disk does.
        {"a full disk",
         [](const std::filesystem::path& tables) {
             std::filesystem::create_symlink("/dev/full", tables / "t.sexp");
         },
         false},
    };
    for (const FailureCase& c : cases) {
        TablesRun run;
        const std::filesystem::path tables = run.dir / "tables";
        if (c.remove_tables)
            std::filesystem::remove_all(tables);
        c.prepare(tables);
        // An earlier entry and a count of 7 are put in first, so a failure that cleared or reset
        // them would show, not just one that added to them.
        run.manifest.entries.push_back("(earlier)");
        run.context.files_written = 7;
        TableFile table;
        table.name = "t";
        table.source = "sv_t (T)";
        table.va = 0x100;
        table.row_count = 1;
        extract::table_add_row(table, {"t", {"(a 1)"}, ""});
        testing::internal::CaptureStderr();
        const bool ok = extract::write_table_file(run.context, table);
        // The capture is closed before the next case opens its own, since GoogleTest allows only
        // one per stream at a time.
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(printed, "tables: can't write " + (tables / "t.sexp").string() + "\n") << c.what;
        EXPECT_EQ(run.manifest.entries, std::vector<std::string>{"(earlier)"}) << c.what;
        EXPECT_EQ(run.context.files_written, 7) << c.what;
        EXPECT_EQ(std::filesystem::exists(tables), !c.remove_tables) << "no folder is made: " << c.what;
    }
}

} // namespace
