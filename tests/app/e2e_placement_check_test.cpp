// The placement check itself, on a small extracted table: every placed value found passes, a
// value extracted otherwise, a row or key missing and too short a record each fail by name.
#include <gtest/gtest.h>

#include <string>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

struct PlacementCase {
    const char* what;
    int placed;          // values in the record
    int changed_row;     // the row whose extracted price differs, or -1
    const char* missing; // a key the rows lack, or nullptr
    int status;
    const char* line; // a line the check prints
};

int placement_run(const PlacementCase& c, std::string& out)
{
    qt_test::TempDir dir;
    std::string rows = ";; options\n(table (file \"tables/options.sexp\") (rows 40))\n";
    std::string record = ";; placed\n";
    for (int i = 0; i < c.placed; ++i) {
        const int price = 100 + i;
        rows += "(option (id " + std::to_string(i) + ") (name \"x\") (price " +
                std::to_string(i == c.changed_row ? 999 : price) + "))\n";
        record += "(placed (address 0x" + std::to_string(1000 + i) +
                  ") (file \"tables/options.sexp\") (row option " + std::to_string(i) + ") (key " +
                  (i == 3 && c.missing != nullptr ? c.missing : "price") + ") (value " +
                  std::to_string(price) + "))\n";
    }
    qt_test::write_file(dir.path() / "data" / "tables" / "options.sexp", rows);
    qt_test::write_file(dir.path() / "placements.sexp", record);
    return e2e::e2e_shell(std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_PLACEMENT_CHECK + "' '" +
                              (dir.path() / "placements.sexp").string() + "' '" +
                              (dir.path() / "data").string() + "'",
                          out);
}

TEST(E2ePlacementCheck, FindsEachPlacedValueAndNamesEveryMiss)
{
    const PlacementCase cases[] = {
        {"every value where the record says", 30, -1, nullptr, 0,
         "placements: 30 of 30 values where the record puts them"},
        {"a value extracted otherwise", 30, 5, nullptr, 1,
         "placements: 0x1005 tables/options.sexp option 5 price: placed 105, extracted 999"},
        {"a key the row lacks", 30, -1, "camo_frames", 1,
         "placements: 0x1003 tables/options.sexp option 3 camo_frames: the row has no camo_frames"},
        {"too short a record", 29, -1, nullptr, 1, "placements: the record holds 29 values, fewer than 30"},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        const int status = placement_run(c, out);
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(std::string(c.line) + "\n"), std::string::npos) << out;
    }
}

} // namespace
