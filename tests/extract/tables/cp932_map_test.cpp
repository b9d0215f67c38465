#include "extract/tables/cp932_map.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "tables_fixture.h"

namespace {

struct MapCase {
    const char* what;
    const char* fa56; // the code point the font tables give 0xFA56, hex; "0" for none
};

// Font tables written by the disc builder from Python's cp932 for 300 codes, with a code
// first listed without a code point, a code listed twice and 0xFA56 listed or not; the
// model applies the rule on its own.
TEST(BuildCp932Map, FromFontTablesWrittenByTheModel)
{
    const MapCase cases[] = {{"0xFA56 not listed", "0"}, {"0xFA56 listed", "2019"}};
    int seed = 40;
    for (const MapCase& c : cases) {
        std::istringstream model(
            tables_test::table_texts_model("font-xbe 300 " + std::to_string(++seed) + " " + c.fa56));
        std::string description;
        ASSERT_TRUE(std::getline(model, description));
        std::map<std::uint16_t, std::uint32_t> expected;
        for (std::string line; std::getline(model, line);)
            expected.emplace(static_cast<std::uint16_t>(std::stoul(line.substr(0, 4), nullptr, 16)),
                             static_cast<std::uint32_t>(std::stoul(line.substr(5), nullptr, 16)));

        qt_test::TempDir dir;
        disc_test::disc_build("xbe", dir / "default.xbe", description);
        std::string error;
        XbeImage xbe;
        ASSERT_TRUE(xbe_parse(xbe, disc_test::file_bytes(dir / "default.xbe"), "default.xbe", error))
            << error;
        tables_test::TablesRun run(std::move(xbe));
        extract::build_cp932_map(run.context);

        const std::map<std::uint16_t, std::uint32_t> built(run.context.cp932_map.begin(),
                                                           run.context.cp932_map.end());
        EXPECT_EQ(built, expected) << c.what;
        EXPECT_EQ(built.at(0xFA56), c.fa56[0] == '0' ? 0xFF07u : 0x2019u) << c.what;
    }
}

// Elements by hand: the rule's edges with nothing else in the tables.
TEST(BuildCp932Map, RuleEdges)
{
    std::vector<std::uint8_t> bytes(0x11F8 + 2 * extract::font_order_count, 0);
    auto put = [&](int index, std::uint16_t code, std::uint16_t point) {
        bytes[2 * index] = static_cast<std::uint8_t>(code >> 8);
        bytes[2 * index + 1] = static_cast<std::uint8_t>(code);
        bytes[0x11F8 + 2 * index] = static_cast<std::uint8_t>(point);
        bytes[0x11F8 + 2 * index + 1] = static_cast<std::uint8_t>(point >> 8);
    };
    put(0, 0x82A0, 0);      // no code point: skipped
    put(1, 0x82A0, 0x3042); // so this one counts
    put(2, 0x82A2, 0x3044);
    put(3, 0x82A2, 0x3046); // later duplicate: loses
    put(2221, 0x889F, 0x4E9C);
    tables_test::TablesRun run(tables_test::memory_xbe(extract::font_sjis_order_va, bytes));
    extract::build_cp932_map(run.context);
    const std::map<std::uint16_t, std::uint32_t> built(run.context.cp932_map.begin(),
                                                       run.context.cp932_map.end());
    // Unused elements are code 0 with code point 0, so they add nothing either.
    const std::map<std::uint16_t, std::uint32_t> expected = {
        {0x82A0, 0x3042}, {0x82A2, 0x3044}, {0x889F, 0x4E9C}, {0xFA56, 0xFF07}};
    EXPECT_EQ(built, expected);
}

// Tables outside every section leave only the added apostrophe.
TEST(BuildCp932Map, NoFontTables)
{
    tables_test::TablesRun run;
    extract::build_cp932_map(run.context);
    EXPECT_EQ(run.context.cp932_map.size(), 1u);
    EXPECT_EQ(run.context.cp932_map.at(0xFA56), 0xFF07u);
}

} // namespace
