/*
 * Checks how pairs of 32-bit numbers become the trophy-map text, first straight from the image and
 * then through the file writer. Each case pokes its pairs into a new image, compares text and row
 * count, and hands that image to a run that must write the same text under a header with the same
 * count.
 */
#include "extract/scenes/trophy_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

const std::string kTrophyComment =
    ";; (trophy-map (TOURNAMENT TROPHY) ...): the result screen's trophy by today's\n"
    ";; tournament (the game's own set-up of the result screen); trophies index\n"
    ";; battle_trophy_models and battle_trophy_model_slots\n";

TEST(TrophyMap, PairsUpToTheEndMark)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs; // poked from the first
        std::int32_t rows;
        std::string list;
    };
    std::string zeros;
    for (int i = 0; i < 64; ++i)
        zeros += " (0 0)";
    std::vector<std::pair<std::int32_t, std::int32_t>> full;
    std::string full_list;
    // 66 pairs are poked but 64 expected, so the reader has to stop at its limit. The extra two,
    // (64 -1) and (65 -2), aren't end marks.
    for (int i = 0; i < 66; ++i) {
        full.emplace_back(i, 63 - i);
        if (i < 64)
            full_list += " (" + std::to_string(i) + " " + std::to_string(63 - i) + ")";
    }
    // The end mark needs -1 in both halves: (5 -1) and (-1 3) are kept, while (9 9) after the mark
    // is dropped. With nothing poked, 64 zero pairs are read.
    const std::vector<Case> cases = {
        {"end first", {{-1, -1}, {4, 4}}, 0, ""},
        {"one -1 is a pair", {{5, -1}, {-1, 3}, {-1, -1}, {9, 9}}, 2, " (5 -1) (-1 3)"},
        {"no end mark", full, 64, full_list},
        {"unmapped or zeros", {}, 64, zeros},
    };
    for (const Case& c : cases) {
        XbeImage xbe = game_tables_xbe();
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            poke_i32(xbe, extract::kTrophyMap + 8 * static_cast<std::uint32_t>(i), c.pairs[i].first);
            poke_i32(xbe, extract::kTrophyMap + 8 * static_cast<std::uint32_t>(i) + 4, c.pairs[i].second);
        }
        // Starts at -1, so an expected count of 0 has to be set by the call.
        std::int32_t rows = -1;
        const std::string want = kTrophyComment + "(trophy-map" + c.list + ")";
        EXPECT_EQ(extract::trophy_map_text(xbe, rows), want) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;

        // The image is moved away here, so the direct call has to come first.
        TablesRun run(std::move(xbe));
        ASSERT_TRUE(extract::write_trophy_map(run.context)) << c.name;
        EXPECT_EQ(read_table(run, "trophies"),
                  ";; trophies: battle_tournament_trophy_map at 0x249d28 in the retail "
                  "XBE, " +
                      std::to_string(c.rows) +
                      " rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n" + want + "\n")
            << c.name;
        EXPECT_EQ(run.context.files_written, 1) << c.name;
    }
}

} // namespace
