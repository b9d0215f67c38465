/*
 * Tests write_sexp_table, which puts a header and a ready-made block of rows into a file and adds
 * one record to the manifest. The first test compares file and record as exact text, then parses
 * the record to prove that its quoting can be undone. The second makes writing fail in two ways
 * and checks that neither a record nor a count is left behind.
 */
#include "extract/tables/sexp_table.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

using tables_test::TablesRun;

struct SexpTableCase {
    const char* what;
    const char* name;
    // Printed as it stands in the header comment, but as a quoted string in the record, where each
    // quote and backslash gains a backslash before it.
    const char* decomp;
    std::uint32_t va;
    // Goes to header and record as given: 5 with a block of two forms, and even -1, must come out
    // unchanged.
    std::int32_t rows;
    const char* block;
    const char* file;
    const char* entry;
};

// The block is the file's one row: written as given after the two header lines, the row
// count printed and never counted.
TEST(WriteSexpTable, TheBlockFollowsTheTwoHeaderLines)
{
    const SexpTableCase cases[] = {
        {"an empty block", "scene_empty", "scene_rows", 0x21A0, 0, "",
         ";; scene_empty: scene_rows at 0x21a0 in the retail XBE, 0 rows. Written by gs_extract (tables);\n"
         ";; see docs/tables.md.\n\n",
         "(table (file \"tables/scene_empty.sexp\") (decomp \"scene_rows\") (xbe 0x21a0) (rows 0))"},
        {"row count 5 with two forms", "rails", "camera_rails, camera_rail_zones", 0x2B0C40, 5,
         ";; a comment of the block's own\n(rail (id 0))\n(rail (id 1)\n  (points 1 2 3))",
         ";; rails: camera_rails, camera_rail_zones at 0x2b0c40 in the retail XBE, 5 rows. Written by "
         "gs_extract (tables);\n;; see docs/tables.md.\n;; a comment of the block's own\n(rail (id 0))\n"
         "(rail (id 1)\n  (points 1 2 3))\n",
         "(table (file \"tables/rails.sexp\") (decomp \"camera_rails, camera_rail_zones\") (xbe 0x2b0c40) "
         "(rows 5))"},
        {"a decomp with a quote and a backslash", "odd", "say \"hi\" \\ bye", 0xFFFFFFFFu, -1, "(x)",
         ";; odd: say \"hi\" \\ bye at 0xffffffff in the retail XBE, -1 rows. Written by gs_extract "
         "(tables);\n"
         ";; see docs/tables.md.\n(x)\n",
         "(table (file \"tables/odd.sexp\") (decomp \"say \\\"hi\\\" \\\\ bye\") (xbe 0xffffffff) (rows "
         "-1))"},
    };
    for (const SexpTableCase& c : cases) {
        // A new run for each case keeps the manifest at one entry and the file count at 1.
        TablesRun run;
        const std::string block = c.block;
        ASSERT_TRUE(extract::write_sexp_table(run.context, c.name, c.decomp, c.va, c.rows, block)) << c.what;
        // The caller's block must stay as it was, even though the file gets a newline after it.
        EXPECT_EQ(block, c.block) << c.what;
        EXPECT_EQ(qt_test::read_file(run.dir / "tables" / (std::string(c.name) + ".sexp")), c.file) << c.what;
        ASSERT_EQ(run.manifest.entries.size(), 1u) << c.what;
        EXPECT_EQ(run.manifest.entries[0], c.entry) << c.what;
        EXPECT_EQ(run.context.files_written, 1) << c.what;
        // The record reads back to the decomp text as given.
        const bsexp::SexpDocument record = bsexp::sexp_parse(run.manifest.entries[0]);
        ASSERT_TRUE(record.ok) << c.what;
        const bsexp::SexpRef top = bsexp::sexp_top_form(record, 0);
        // A missing key turns into "?", which equals no expected text, so the check fails without
        // reading an empty optional.
        EXPECT_EQ(bsexp::sexp_string_by_key(top, "decomp").value_or("?"), c.decomp) << c.what;
        EXPECT_EQ(bsexp::sexp_string_by_key(top, "file").value_or("?"),
                  "tables/" + std::string(c.name) + ".sexp")
            << c.what;
    }
}

TEST(WriteSexpTable, AFileThatCannotBeWrittenAddsNoRecord)
{
    for (const bool full : {false, true}) {
        TablesRun run;
        const std::filesystem::path tables = run.dir / "tables";
        if (full) {
            // On Linux /dev/full opens normally but refuses data with a no-space error, so this
            // pass fails at writing. In the other pass the folder is gone and opening already
            // fails.
            std::filesystem::create_symlink("/dev/full", tables / "t.sexp");
        } else {
            std::filesystem::remove_all(tables);
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(extract::write_sexp_table(run.context, "t", "t_rows", 0x10, 1, "(t)")) << full;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "tables: can't write " + (tables / "t.sexp").string() + "\n") << full;
        EXPECT_TRUE(run.manifest.entries.empty()) << full;
        EXPECT_EQ(run.context.files_written, 0) << full;
        // The folder is the family's to make.
        EXPECT_EQ(std::filesystem::exists(tables), full) << full;
    }
}

} // namespace
