// The opponent pools, the day schedule and the tournament groups.

#include "extract/tables/table_file.h"
#include "extract/tables/table_values.h"
#include "extract/tables/tournament_tables.h"

namespace extract {

namespace {

constexpr std::uint32_t kPools = 0x24D4F0;
constexpr std::uint32_t kPoolSize = 36;
constexpr std::int32_t kPoolCount = 272;
constexpr std::uint32_t kClassTournaments = 0x253280;
constexpr std::uint32_t kAreaRankerTournaments = 0x2532E0;
constexpr std::uint32_t kFirstRankerTournament = 0x2532EC;

} // namespace

bool write_opponent_pools_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "opponent_pools";
    table.source = "opponent_pools (OpponentPool)";
    table.va = kPools;
    table.row_count = kPoolCount;
    table.comments = {
        "the opponents a tournament draws from: rows of opponents.sexp, -1 none; the primary is tested first",
        "the story save keeps a progress entry per pool row",
    };
    for (std::int32_t i = 0; i < kPoolCount; ++i) {
        const std::uint32_t record = kPools + kPoolSize * static_cast<std::uint32_t>(i);
        table_add_row(table,
                      {"pool",
                       {concat_name_number("id", i), concat_name_number("primary", xbe_read_i32(xbe, record)),
                        write_xbe_list_i32("alternates", xbe, record + 4, 8)},
                       ""});
    }
    return write_table_file(context, table);
}

bool write_day_schedule_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "day_schedule";
    table.source = "day_schedule (DaySchedule)";
    table.va = kDaySchedule;
    table.row_count = kDayScheduleCount;
    table.comments = {
        "one day of the 60-day cycle (the day number modulo 60)",
        "dealer: the dealer_stock rows of Aeron, Photon and Holy; tournament: the four slots' tournaments, "
        "the fourth also the chip shop's chip_stock row",
        "body .. sticker: parts_stock rows; gantrek: the gantrek_stock row (all in shop_stock.sexp)",
    };
    for (std::int32_t i = 0; i < kDayScheduleCount; ++i) {
        const std::uint32_t record = kDaySchedule + kDayScheduleSize * static_cast<std::uint32_t>(i);
        TableRow row{"day",
                     {concat_name_number("id", i), write_xbe_list_i32("dealer", xbe, record, 3),
                      write_xbe_list_i32("tournament", xbe, record + 0x0C, 4)},
                     ""};
        for (std::uint32_t k = 0; k < 8; ++k)
            row.fields.push_back(
                concat_name_number(kDayKindNames[k], xbe_read_i32(xbe, record + kDayKindsOffset + 4 * k)));
        table_add_row(table, row);
    }
    return write_table_file(context, table);
}

bool write_tournament_groups_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "tournament_groups";
    table.source = "class_tournaments, area_ranker_tournaments, first_ranker_tournaments";
    table.va = kClassTournaments;
    table.row_count = 5;
    table.comments = {
        "tournament ids (rows of tournaments.sexp) by stage: each stage's eight class tournaments, each "
        "stage's Area Ranker, the First Ranker",
    };
    for (std::int32_t stage = 0; stage < 3; ++stage)
        table_add_row(table,
                      {"class_tournaments",
                       {concat_name_number("stage", stage),
                        write_xbe_list_i32("tournaments", xbe,
                                           kClassTournaments + 32 * static_cast<std::uint32_t>(stage), 8)},
                       ""});
    table_add_row(
        table,
        {"area_ranker_tournaments", {write_xbe_list_i32("tournaments", xbe, kAreaRankerTournaments, 3)}, ""});
    table_add_row(table, {"first_ranker_tournaments",
                          {write_xbe_list_i32("tournaments", xbe, kFirstRankerTournament, 1)},
                          ""});
    return write_table_file(context, table);
}

} // namespace extract
