/*
 * Checks the writer of the event triggers, which does two jobs in one call: it writes 110 records
 * of 36 bytes as rows, and it reports on standard error each pair of predicate slots whose names
 * and code addresses disagree. The tests start from an image whose predicate table agrees, change
 * single slots or trigger fields, and compare the report or the rows. write_triggers runs the
 * writer and returns both texts.
 */
#include "extract/tables/event_trigger_table.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/state_predicate_names.h"
#include "game_tables_fixture.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kTriggers = 0x1d0e00;
// 75 code addresses of 4 bytes each, one per predicate slot.
constexpr std::uint32_t kPredicates = 0x40e7a0;

// A predicate table whose code addresses agree with the names: one address per name.
void poke_agreeing_predicates(XbeImage& xbe)
{
    std::map<std::string, std::uint32_t> code;
    for (std::uint32_t slot = 0; slot < 75; ++slot) {
        const std::string name = extract::event_predicate_names(static_cast<std::int32_t>(slot));
        // The map's size is taken before the insertion, so the first name gets 0x11000 and the
        // next new one 0x11010. For a name seen before, emplace inserts nothing and returns the
        // old entry, so the slot shares that address.
        const auto found = code.emplace(name, 0x11000 + 0x10 * static_cast<std::uint32_t>(code.size()));
        poke_u32(xbe, kPredicates + 4 * slot, found.first->second);
    }
}

struct TriggerRun {
    std::string text;
    std::string err;
};

// Takes the image by value, so a caller can pass a copy, poke its own further and run again. The
// checks are EXPECTs because ASSERT can't be used in a function that returns a value.
TriggerRun write_triggers(XbeImage xbe)
{
    TablesRun run(std::move(xbe));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(extract::write_event_trigger_table(run.context));
    TriggerRun result;
    result.err = testing::internal::GetCapturedStderr();
    result.text = qt_test::read_file(run.dir / "tables" / "event_triggers.sexp");
    EXPECT_EQ(run.context.files_written, 1);
    return result;
}

// The smaller slot number goes first, as the report has it.
std::string mismatch(int n, int m)
{
    return "tables: predicate names " + std::to_string(n) + " and " + std::to_string(m) +
           " don't match the code\n";
}

TEST(EventTriggerTable, AgreeingPredicatesPrintNothing)
{
    XbeImage xbe = game_tables_xbe();
    poke_agreeing_predicates(xbe);
    const TriggerRun run = write_triggers(std::move(xbe));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(table_rows(run.text).size(), 110u);
}

TEST(EventTriggerTable, EachDisagreeingPairPrintedOnceInOrder)
{
    XbeImage xbe = game_tables_xbe();
    poke_agreeing_predicates(xbe);
    // Slot 2 shares its name with 1, 3 to 8, 15 to 18 and 32 to 49. An address outside the range
    // handed out above, which ends at 0x114a0 at most, sets it against all 29 of them, while those
    // still agree among themselves.
    poke_u32(xbe, kPredicates + 4 * 2, 0x99990);
    std::string expected = mismatch(1, 2);
    for (int m = 3; m <= 8; ++m)
        expected += mismatch(2, m);
    for (int m = 15; m <= 18; ++m)
        expected += mismatch(2, m);
    for (int m = 32; m <= 49; ++m)
        expected += mismatch(2, m);
    TriggerRun run = write_triggers(xbe);
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(table_rows(run.text).size(), 110u);

    // The opposite disagreement: two different names at one address. The pairs are ordered by
    // their first slot, then by the second.
    poke_u32(xbe, kPredicates + 4 * 13, xbe_read_u32(xbe, kPredicates + 4 * 12));
    run = write_triggers(std::move(xbe));
    // The shared address of 12 and 13 adds their pair after every pair of slot 2.
    std::string with_12 = mismatch(1, 2);
    for (int m = 3; m <= 8; ++m)
        with_12 += mismatch(2, m);
    for (int m = 15; m <= 18; ++m)
        with_12 += mismatch(2, m);
    for (int m = 32; m <= 49; ++m)
        with_12 += mismatch(2, m);
    with_12 += mismatch(12, 13);
    EXPECT_EQ(run.err, with_12);
}

TEST(EventTriggerTable, GoldenRowAndFieldForms)
{
    XbeImage xbe = game_tables_xbe();
    poke_agreeing_predicates(xbe);
    const std::uint32_t r0 = kTriggers;
    poke_i32(xbe, r0 + 0x00, 48);
    poke_i32(xbe, r0 + 0x04, 21);
    poke_i32(xbe, r0 + 0x08, 32);
    // Repeat is a signed byte, so 0xff gives -1.
    poke_u8(xbe, r0 + 0x0e, 0xff);
    // 75 is one past the last slot and gets the name none, while the 200 in the next record gets
    // always.
    poke_u8(xbe, r0 + 0x0f, 75);
    poke_u8(xbe, r0 + 0x10, 56);
    poke_u8(xbe, r0 + 0x11, 4);
    poke_u8(xbe, r0 + 0x12, 28);
    poke_u8(xbe, r0 + 0x13, 2);
    poke_u8(xbe, r0 + 0x14, 1);
    // This byte and the one at 0x1d have no field in the row. 0xaa would show as 170 or, signed,
    // as -86, and both are searched for at the end.
    poke_u8(xbe, r0 + 0x15, 0xaa);
    poke_u8(xbe, r0 + 0x16, 6);
    const std::uint8_t cast[6] = {3, 0xff, 0xff, 0xff, 0xff, 0xff};
    poke_bytes(xbe, r0 + 0x17, cast, 6);
    poke_u8(xbe, r0 + 0x1d, 0xaa);
    poke_u16(xbe, r0 + 0x1e, 202);
    poke_f32(xbe, r0 + 0x20, 1.0f);

    const std::uint32_t r1 = kTriggers + 36;
    // The second record holds the edges: state 159 is none, but -1 and 160 are unknown. The
    // prerequisites, background and music are signed (0x80 gives -128, 0xfe gives -2), while
    // tournament stays unsigned at 255.
    poke_i32(xbe, r1 + 0x00, -1);
    poke_i32(xbe, r1 + 0x04, 159);
    poke_i32(xbe, r1 + 0x08, 160);
    poke_u8(xbe, r1 + 0x0c, 0x80);
    poke_u8(xbe, r1 + 0x0d, 0x7f);
    poke_u8(xbe, r1 + 0x0f, 200);
    poke_u8(xbe, r1 + 0x10, 255);
    poke_u8(xbe, r1 + 0x16, 0xfe);
    poke_u16(xbe, r1 + 0x1e, 0xffff);
    poke_f32(xbe, r1 + 0x20, 0.7f);

    const std::uint32_t r109 = kTriggers + 36 * 109;
    poke_u8(xbe, r109 + 0x0f, 12);
    poke_f32(xbe, r109 + 0x20, 0.1f);
    // The word after the table belongs to no trigger.
    poke_i32(xbe, kTriggers + 36 * 110, 157);

    const TriggerRun run = write_triggers(std::move(xbe));
    EXPECT_EQ(
        run.text.rfind(";; event_triggers: event_policy_table (EventTrigger) at 0x1d0e00 in the retail XBE, "
                       "110 rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n",
                       0),
        0u);
    const std::vector<std::string> rows = table_rows(run.text);
    ASSERT_EQ(rows.size(), 110u);
    // One row covers three lines, with the line breaks as part of the compared text.
    EXPECT_EQ(rows[0],
              "(trigger (id 0) (state 48 talk_30) (src 21 title) (dst 32 schedule) (prereq_first 0) "
              "(prereq_last 0)\n"
              "  (repeat -1) (predicate 75 none) (tournament 56) (stage 4) (rule 28) (night 2) (enabled 1)\n"
              "  (background 6) (cast 3 -1 -1 -1 -1 -1) (music 202) (volume 1))");
    for (const char* part :
         {"(state -1 unknown)", "(src 159 none)", "(dst 160 unknown)", "(prereq_first -128)",
          "(prereq_last 127)", "(predicate 200 always)", "(tournament 255)", "(background -2)",
          "(cast 0 0 0 0 0 0)", "(music -1)", "(volume 0.7)"})
        EXPECT_NE(rows[1].find(part), std::string::npos) << part << "\n" << rows[1];
    EXPECT_NE(rows[109].find("(predicate 12 ranker_bout_won)"), std::string::npos) << rows[109];
    EXPECT_NE(rows[109].find("(volume 0.1)"), std::string::npos) << rows[109];
    EXPECT_EQ(run.text.find("170"), std::string::npos);
    EXPECT_EQ(run.text.find("-86"), std::string::npos);
    EXPECT_EQ(run.text.find("talk_9d"), std::string::npos);
    // Long rows must be wrapped: no line, header included, may pass 100 characters.
    for (const std::string& line : table_lines(run.text))
        EXPECT_LE(line.size(), 100u) << line;
    // Reading the text back gives one top form per trigger, so the brackets balance across the
    // wrapped lines.
    const bsexp::SexpDocument document = bsexp::sexp_parse(run.text);
    ASSERT_TRUE(document.ok);
    EXPECT_EQ(bsexp::sexp_top_form_count(document), 110u);
}

TEST(EventTriggerTable, UnwritableFileStillChecksAndFails)
{
    TablesRun run(game_tables_xbe());
    std::filesystem::create_directory(run.dir / "tables" / "event_triggers.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::write_event_trigger_table(run.context));
    // The predicates weren't made to agree here, so other lines may stand beside this message. It
    // is searched for, not compared with the whole text.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tables: can't write " + (run.dir / "tables" / "event_triggers.sexp").string()),
              std::string::npos)
        << err;
}

} // namespace
