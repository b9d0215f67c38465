/*
 * Runs the table steps one after another over one shared TablesContext, which carries the disc,
 * the manifest, the character map and the running counts from step to step. extract_tables passes
 * the built-in list, while run_tables_family takes whatever list it is given.
 */
#include "extract/tables/tables_family.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/path_from_utf8.h"
#include "extract/families.h"
#include "extract/tables/cp932_map.h"
#include "extract/tables/table_steps.h"

namespace extract {

namespace {

constexpr std::array<TableStep, 6> tables_family_step_list = {
    run_part_table_writers,  run_rumble_table_writers, run_tournament_table_writers,
    run_music_table_writers, run_event_table_writers,  write_ai_tuning_tables,
};

} // namespace

std::span<const TableStep> tables_family_steps()
{
    return tables_family_step_list;
}

bool run_tables_family(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest,
                       std::span<const TableStep> steps)
{
    TablesContext tables{disc, disc.xbe, context.out_dir + "/tables", manifest, {}, 0, 0, &context};
    // A folder that can't be made is left to the first table write, which names the file.
    std::error_code ignored;
    std::filesystem::create_directories(path_from_utf8(tables.tables_dir), ignored);
    build_cp932_map(tables);
    for (const TableStep step : steps) {
        // The cancel is checked before each step, so a step that has begun is stopped only by its
        // own false return. Either way the totals go unprinted, and nothing here removes the files
        // already written.
        if (extract_cancelled(context) || !step(tables))
            return false;
    }
    std::printf("tables: %d files, %d characters with no Unicode\n", tables.files_written,
                tables.no_unicode_count);
    return true;
}

bool extract_tables(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    return run_tables_family(disc, context, manifest, tables_family_steps());
}

} // namespace extract
