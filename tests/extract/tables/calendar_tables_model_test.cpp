#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "roster_model_fixture.h"

namespace {

// The first line where the texts differ, both versions; empty when they are equal.
std::string calendar_model_first_difference(const std::string& got, const std::string& want)
{
    std::istringstream a(got);
    std::istringstream b(want);
    std::string line_a;
    std::string line_b;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b)
            return got == want ? "" : "the line ends differ";
        if (more_a != more_b || line_a != line_b)
            return "line " + std::to_string(line) + ":\n" + line_a + "\n" + line_b;
    }
}

const char* const calendar_model_files[] = {
    "tournaments", "tournament_rules", "opponent_pools", "day_schedule", "shop_stock", "tournament_groups",
    "ai"};

// Random calendar, stock and AI arrays with names at random Shift-JIS strings: the six files
// of the tournament step and the AI file, with their manifest entries, equal the Python
// model's byte for byte.
TEST(CalendarTablesModel, FilesEqualTheModelForTwelveSeeds)
{
    for (int seed = 1; seed <= 12; ++seed) {
        tables_test::RosterModelRun model;
        ASSERT_NO_FATAL_FAILURE(tables_test::table_model_start(model, QT_CALENDAR_TABLES_MODEL, seed));
        extract::TablesContext& context = model.run->context;
        ASSERT_TRUE(extract::run_tournament_table_writers(context)) << seed;
        ASSERT_TRUE(extract::write_ai_tuning_tables(context)) << seed;
        EXPECT_EQ(context.no_unicode_count, 0) << seed;
        EXPECT_EQ(context.files_written, 7) << seed;
        for (const char* name : calendar_model_files) {
            const std::string file = std::string(name) + ".sexp";
            const std::string got = qt_test::read_file(model.run->dir / "tables" / file);
            EXPECT_EQ(calendar_model_first_difference(got, model.file(file)), "")
                << name << ", seed " << seed;
        }
        std::string entries;
        for (const std::string& entry : model.run->manifest.entries)
            entries += entry + "\n";
        EXPECT_EQ(entries, model.file("manifest.txt")) << seed;
    }
}

} // namespace
