#pragma once

#include <span>

#include "extract/tables/tables_context.h"
#include "setup/extract_context.h"

namespace extract {

using TableStep = bool (*)(TablesContext& context);

// The family's steps in their order: part, rumble, tournament, music and event tables, then
// the computer pilots' tuning.
std::span<const TableStep> tables_family_steps();

// extract_tables over the given steps: makes the tables folder, builds the Shift-JIS map,
// runs the steps while they succeed and prints the totals when all did.
bool run_tables_family(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest,
                       std::span<const TableStep> steps);

} // namespace extract
