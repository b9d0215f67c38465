// The calendar, shop stock and AI files, written from the model's random executable, read
// back by the game's readers: every value they keep equals the record it was written from.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "extract/tables/table_strings.h"
#include "packs/pack_builder.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "roster_model_fixture.h"
#include "sexp/sexp_document.h"
#include "support/core_pack.h"
#include "tables/part_catalogue.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "tables/table_files.h"
#include "world_loaders/ai_tables_loader.h"

namespace {

// Every test repeats its whole body for both seeds with a fresh run, so a column swap hidden by
// equal values in one model can still show in the other.
constexpr int kCalendarSeeds[] = {5, 17};

// The model's executable with the tournament step and the AI file written from it.
struct CalendarRun {
    tables_test::RosterModelRun model;
    // Points into the context that model.run owns, so it is good only while that run is alive and
    // not replaced.
    const XbeImage* xbe = nullptr;
    std::filesystem::path data;
};

// Fills an out parameter instead of returning a value because the fatal ASSERT macros need a
// function returning void. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since a fatal failure here
// ends only this function and the test would go on with a null xbe.
void calendar_run_start(CalendarRun& out, int seed)
{
    ASSERT_NO_FATAL_FAILURE(tables_test::table_model_start(out.model, QT_CALENDAR_TABLES_MODEL, seed));
    ASSERT_TRUE(extract::run_tournament_table_writers(out.model.run->context));
    ASSERT_TRUE(extract::write_ai_tuning_tables(out.model.run->context));
    out.xbe = &out.model.run->context.xbe;
    // The directory the writers fill, not the one with the model's own files: the tests look for
    // the tables under its "tables" folder.
    out.data = out.model.run->dir.path();
}

// Expected values come straight from the image by address, so they don't pass through the files
// under test.
std::int32_t calendar_i32(const CalendarRun& run, std::uint32_t va)
{
    return xbe_read_i32(*run.xbe, va);
}

// The stock pairs of a record as the writer reads them: up to the first id of -1.
std::vector<std::pair<std::int32_t, std::int32_t>> calendar_pairs(const CalendarRun& run, std::uint32_t va,
                                                                  int pairs)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    // The count is tested before the read, so a full record without a -1 ends at its last pair and
    // the next record is not touched. With ids 7, 9, -1 the result has two pairs, whatever follows
    // the -1.
    for (int k = 0; k < pairs && calendar_i32(run, va + 8 * k) != -1; ++k)
        out.emplace_back(calendar_i32(run, va + 8 * k), calendar_i32(run, va + 8 * k + 4));
    return out;
}

// Compares each row with the raw words of its record. The sizes are asserted first, because a
// short vector would otherwise be indexed past its end.
TEST(CalendarTablesReadback, LoadScheduleTablesTakesEveryRecord)
{
    for (const int seed : kCalendarSeeds) {
        CalendarRun run;
        ASSERT_NO_FATAL_FAILURE(calendar_run_start(run, seed));
        // The triggers come from another step: an empty file stands for them here.
        std::ofstream(run.data / "tables" / "event_triggers.sexp");
        ScheduleTables tables;
        std::string error;
        ASSERT_TRUE(load_schedule_tables(tables, run.data.string(), error)) << error;
        ASSERT_EQ(tables.tournaments.size(), 56u);
        for (std::uint32_t i = 0; i < 56; ++i) {
            // Records are 108 bytes apart, so tournament 2 starts at 0x24B2A0 + 216 = 0x24B378.
            // The comparison starts at offset 4 because the word at 0 is the address of the name,
            // which the roster test below follows.
            const std::uint32_t r = 0x24B2A0 + 108 * i;
            const BattleTournamentRow& t = tables.tournaments[i];
            EXPECT_EQ(t.rule, calendar_i32(run, r + 0x04)) << seed << " " << i;
            EXPECT_EQ(t.night, calendar_i32(run, r + 0x08)) << i;
            EXPECT_EQ(t.level_min, calendar_i32(run, r + 0x0C)) << i;
            EXPECT_EQ(t.level_max, calendar_i32(run, r + 0x10)) << i;
            EXPECT_EQ(t.regular_quota, calendar_i32(run, r + 0x14)) << i;
            EXPECT_EQ(t.max_opponents, calendar_i32(run, r + 0x18)) << i;
            EXPECT_EQ(t.reserve_pool, calendar_i32(run, r + 0x1C)) << i;
            // Eight words from 0x20 to 0x3C, which is why the fixed opponent comes at 0x40.
            for (std::uint32_t k = 0; k < 8; ++k)
                EXPECT_EQ(t.pools[k], calendar_i32(run, r + 0x20 + 4 * k)) << i << " " << k;
            EXPECT_EQ(t.fixed_opponent, calendar_i32(run, r + 0x40)) << i;
        }
        ASSERT_EQ(tables.rules.size(), 28u);
        for (std::uint32_t i = 0; i < 28; ++i) {
            // The first two words of the 44 bytes are the addresses of the name and subtitle, so
            // the numbers start at 0x08. The 28 rules end at 0x24D020 + 1232 = 0x24D4F0, where the
            // pools begin.
            const std::uint32_t r = 0x24D020 + 44 * i;
            const BattleRuleRow& rule = tables.rules[i];
            EXPECT_EQ(rule.entry_fee, calendar_i32(run, r + 0x08)) << i;
            // The weights are compared exactly, not within a tolerance: the decimal text in the
            // file must give back the same float.
            EXPECT_EQ(rule.weight_min, xbe_read_f32(*run.xbe, r + 0x0C)) << i;
            EXPECT_EQ(rule.weight_max, xbe_read_f32(*run.xbe, r + 0x10)) << i;
            EXPECT_EQ(rule.body_class, calendar_i32(run, r + 0x14)) << i;
            for (std::uint32_t k = 0; k < 4; ++k)
                EXPECT_EQ(rule.leg_classes[k], calendar_i32(run, r + 0x18 + 4 * k)) << i << " " << k;
            EXPECT_EQ(rule.extra, calendar_i32(run, r + 0x28)) << i;
        }
        ASSERT_EQ(tables.days.size(), 60u);
        for (std::uint32_t i = 0; i < 60; ++i) {
            // A day is 15 words with no gap: 3 dealers, 4 tournaments from 0x0C and 8 kinds from
            // 0x1C, which makes the 60 bytes of the stride.
            const std::uint32_t r = 0x249EC0 + 60 * i;
            const BattleDayRow& day = tables.days[i];
            for (std::uint32_t k = 0; k < 3; ++k)
                EXPECT_EQ(day.dealer[k], calendar_i32(run, r + 4 * k)) << i;
            for (std::uint32_t k = 0; k < 4; ++k)
                EXPECT_EQ(day.tournaments[k], calendar_i32(run, r + 0x0C + 4 * k)) << i;
            // The row keeps these as separate fields, so this array puts them back in the order of
            // the record. The order matters: kinds[3], the back, must be the word at 0x1C + 12 =
            // 0x28.
            const std::int32_t kinds[8] = {day.body,   day.leg,   day.arm,     day.back,
                                           day.option, day.color, day.sticker, day.gantrek};
            for (std::uint32_t k = 0; k < 8; ++k)
                EXPECT_EQ(kinds[k], calendar_i32(run, r + 0x1C + 4 * k)) << i << " " << k;
        }
        ASSERT_EQ(tables.pools.size(), 272u);
        for (std::uint32_t i = 0; i < 272; ++i) {
            // One primary and eight alternates, nine words, give the stride of 36 bytes.
            const std::uint32_t r = 0x24D4F0 + 36 * i;
            EXPECT_EQ(tables.pools[i].primary, calendar_i32(run, r)) << i;
            for (std::uint32_t k = 0; k < 8; ++k)
                EXPECT_EQ(tables.pools[i].alternates[k], calendar_i32(run, r + 4 + 4 * k)) << i;
        }
        // These three tables lie end to end: 3 rows of 32 bytes lead from 0x253280 to 0x2532E0,
        // and three more words lead to the single value at 0x2532EC.
        for (std::uint32_t s = 0; s < 3; ++s) {
            for (std::uint32_t k = 0; k < 8; ++k)
                EXPECT_EQ(tables.class_tournaments[s][k], calendar_i32(run, 0x253280 + 32 * s + 4 * k));
            EXPECT_EQ(tables.area_ranker_tournaments[s], calendar_i32(run, 0x2532E0 + 4 * s));
        }
        EXPECT_EQ(tables.first_ranker_tournament, calendar_i32(run, 0x2532EC));
    }
}

// The roster reader keeps the names that the schedule test skips. The expected text uses the
// extractor's own string conversion, so this checks the trip through the file and not the decoding
// itself.
TEST(CalendarTablesReadback, LoadRosterTablesTakesTheTournamentAndRuleNames)
{
    for (const int seed : kCalendarSeeds) {
        CalendarRun run;
        ASSERT_NO_FATAL_FAILURE(calendar_run_start(run, seed));
        // The roster's own files, from memory the model leaves unmapped (rows of zeros), and
        // empty part files: only the names of the calendar count here.
        ASSERT_TRUE(extract::run_rumble_table_writers(run.model.run->context));
        for (const char* other : {"bodies", "legs", "arm_weapons", "back_weapons", "chips", "options"})
            std::ofstream(run.data / "tables" / (std::string(other) + ".sexp"));
        RosterTables tables;
        std::string error;
        ASSERT_TRUE(load_roster_tables(tables, run.data.string(), error)) << error;
        extract::TablesContext& context = run.model.run->context;
        ASSERT_EQ(tables.tournament_names.size(), 56u);
        // The record holds the address of the name, not its characters, so the word at offset 0 is
        // read first and then followed to the string.
        for (std::uint32_t i = 0; i < 56; ++i)
            EXPECT_EQ(tables.tournament_names[i],
                      extract::xbe_string_utf8(context, xbe_read_u32(*run.xbe, 0x24B2A0 + 108 * i)))
                << seed << " " << i;
        ASSERT_EQ(tables.rule_names.size(), 28u);
        ASSERT_EQ(tables.rule_subtitles.size(), 28u);
        for (std::uint32_t i = 0; i < 28; ++i) {
            EXPECT_EQ(tables.rule_names[i],
                      extract::xbe_string_utf8(context, xbe_read_u32(*run.xbe, 0x24D020 + 44 * i)))
                << i;
            // The subtitle's address is the second word of the same 44-byte record, hence the + 4.
            EXPECT_EQ(tables.rule_subtitles[i],
                      extract::xbe_string_utf8(context, xbe_read_u32(*run.xbe, 0x24D020 + 44 * i + 4)))
                << i;
        }
    }
}

TEST(CalendarTablesReadback, LoadPartCatalogueTakesTheThreeStockLists)
{
    for (const int seed : kCalendarSeeds) {
        CalendarRun run;
        ASSERT_NO_FATAL_FAILURE(calendar_run_start(run, seed));
        // The other tables the catalogue reads are missing and read as empty.
        const std::filesystem::path root = run.data;
        TableFiles files;
        // The callback holds root by reference, so root has to outlive every load made through
        // files. It reports success even for a missing file, whose text stays empty and is parsed
        // as an empty document.
        files.read = [&root](std::string_view name, bsexp::SexpDocument& out, std::string& error) {
            const std::filesystem::path path = root / std::string(name);
            std::string text;
            if (std::filesystem::exists(path)) {
                // Binary mode hands the parser the exact bytes on disk, with no newline
                // translation.
                std::ifstream in(path, std::ios::binary);
                std::stringstream all;
                all << in.rdbuf();
                text = all.str();
            }
            out = bsexp::sexp_parse(text);
            error.clear();
            return true;
        };
        PartCatalogue catalogue;
        std::string error;
        ASSERT_TRUE(load_part_catalogue(catalogue, files, error)) << error;
        // Describes one stock list to check. The first member refers to the catalogue's own
        // vector, so the catalogue must outlive these rows. A pair takes 8 bytes, so size is 8
        // times pairs: 72 for 9 and 48 for 6.
        struct Stock {
            const std::vector<std::vector<StockItem>>& lists;
            std::uint32_t va;
            std::uint32_t size;
            std::uint32_t rows;
            int pairs;
        };
        // The three blocks follow each other: 24 records of 72 bytes lead from 0x250148 to
        // 0x250808, and 135 more lead to 0x252E00.
        const Stock stocks[] = {
            {catalogue.shop_chips, 0x250148, 72, 24, 9},
            {catalogue.shop_parts, 0x250808, 72, 135, 9},
            {catalogue.shop_gantreks, 0x252E00, 48, 24, 6},
        };
        for (const Stock& stock : stocks) {
            // A record whose first id is -1 still has to give a list, an empty one. If it were
            // dropped, the count would be short and later lists would move to the wrong index.
            ASSERT_EQ(stock.lists.size(), stock.rows) << std::hex << stock.va;
            for (std::uint32_t i = 0; i < stock.rows; ++i) {
                const auto pairs = calendar_pairs(run, stock.va + stock.size * i, stock.pairs);
                const std::vector<StockItem>& got = stock.lists[i];
                // Fatal, because the loop below indexes got by the number of expected pairs.
                ASSERT_EQ(got.size(), pairs.size()) << std::hex << stock.va << std::dec << " " << i;
                for (std::size_t k = 0; k < pairs.size(); ++k) {
                    EXPECT_EQ(got[k].id, pairs[k].first) << i << " " << k;
                    EXPECT_EQ(got[k].tune, pairs[k].second) << i << " " << k;
                }
            }
        }
    }
}

// The loader is expected to fail here, and the test relies on what it has already stored in t by
// then.
TEST(CalendarTablesReadback, LoadAiTablesTakesTheAiFileFromACorePack)
{
    for (const int seed : kCalendarSeeds) {
        CalendarRun run;
        ASSERT_NO_FATAL_FAILURE(calendar_run_start(run, seed));
        PackBuilder builder;
        const std::string ai = qt_test::read_file(run.data / "tables" / "ai.sexp");
        builder.add_entry(pack_kind_sexp, kPackNoId, "tables/ai.sexp",
                          std::vector<std::uint8_t>(ai.begin(), ai.end()));
        // These entries have no bytes: the pack carries the names, while ai.sexp alone has
        // content.
        for (const char* other : {"arm_weapons.sexp", "back_weapons.sexp", "opponents.sexp", "pilots.sexp"})
            builder.add_entry(pack_kind_sexp, kPackNoId, std::string("tables/") + other, {});
        const std::filesystem::path cooked = run.data / "cooked";
        std::string error;
        ASSERT_TRUE(qt_test::write_core_pack(builder, cooked, run.data, error)) << error;
        PackFile core;
        // The pack is written to disk and opened again, so the loader gets its bytes from a real
        // pack file and not from the builder.
        ASSERT_TRUE(pack_file_open(pack_file_path(cooked.string(), "core"), core, error)) << error;
        AiTables t;
        PackLibrary library; // never opened: only the route graph, read last, is missing
        // Cleared so that the search below sees only the message of this load.
        error.clear();
        EXPECT_FALSE(load_ai_tables(t, core, library, 0, error));
        // The failure must not be about the AI file. Together with the values compared below, this
        // shows that ai.sexp was read before the load stopped.
        EXPECT_EQ(error.find("tables/ai.sexp"), std::string::npos) << error;
        const XbeImage& xbe = *run.xbe;
        // Each block takes 42 * 5 = 210 bytes and ends at 0x205E7A, but the second starts at
        // 0x205E80. The two bases are therefore given separately, not derived from each other.
        for (std::uint32_t i = 0; i < 42; ++i)
            for (std::uint32_t k = 0; k < 5; ++k) {
                EXPECT_EQ(t.normal_rows[i][k], xbe_read_u8(xbe, 0x205DA8 + 5 * i + k)) << i;
                EXPECT_EQ(t.alternate_rows[i][k], xbe_read_u8(xbe, 0x205E80 + 5 * i + k)) << i;
            }
        for (std::uint32_t i = 0; i < 12; ++i)
            for (std::uint32_t c = 0; c < 25; ++c)
                EXPECT_EQ(t.selection_profiles[i][c], xbe_read_u8(xbe, 0x205F58 + 25 * i + c)) << i;
        // Read as unsigned 16-bit words and then cast, so that 0xFFFF is expected as -1 and not
        // 65535.
        for (std::uint32_t i = 0; i < 20; ++i)
            for (std::uint32_t k = 0; k < 3; ++k)
                EXPECT_EQ(t.stat_bands[i][k],
                          static_cast<std::int16_t>(xbe_read_u16(xbe, 0x206088 + 6 * i + 2 * k)));
        for (std::uint32_t k = 0; k < 5; ++k)
            EXPECT_EQ(t.result_states[k], xbe_read_i32(xbe, 0x2061C0 + 4 * k));
        // The timers are one flat array of six per row. Row 2, column 3 is element 15 and lies at
        // 0x206208 + 24 + 6 = 0x206226.
        for (std::uint32_t row = 0; row < 256; ++row)
            for (std::uint32_t k = 0; k < 6; ++k)
                EXPECT_EQ(t.level_timers[6 * row + k],
                          static_cast<std::int16_t>(xbe_read_u16(xbe, 0x206208 + 12 * row + 2 * k)))
                    << row;
        // The weights stop at the first -1 or after eight. For 5, 3, -1 two are expected, and
        // comparing whole vectors also catches a terminator kept as a weight.
        std::vector<std::int32_t> weights;
        for (std::uint32_t k = 0; k < 8; ++k) {
            const std::int16_t w = static_cast<std::int16_t>(xbe_read_u16(xbe, 0x206E08 + 2 * k));
            if (w == -1)
                break;
            weights.push_back(w);
        }
        EXPECT_EQ(t.search_move_weights, weights);
    }
}

} // namespace
