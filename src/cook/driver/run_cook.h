#pragma once

#include <string>
#include <vector>

#include "cook/driver/cook_steps.h"
#include "cook/driver/core_tables.h"
#include "packs/cook_options.h"
#include "packs/cook_plan.h"
#include "packs/cook_report.h"

// Cooks the listed packs of plan into the packs folder on the caller's thread plus workers,
// in two passes: one pack per item (gathering its entries, writing the packs without
// textures), then one texture per item over all packs, the worker that finishes a pack's
// last texture writing it. core is null when the core-only kinds are to be refused. Adds
// its totals to report; one pack's failure lets the others go on, every failing pack is
// printed on standard error and error names the first in list order. A set cancel flag
// stops the cook with "cancelled". The packs go out unsynced and the packs folder is synced
// once after the last (its failure is an error too). True when no pack failed.
bool run_cook(const CookOptions& options, const CookPlan& plan, const CoreTables* core,
              const std::vector<const PackPlan*>& list, CookReport& report, std::string& error);

// The same with the given steps in place of the real converters, writer and threads.
bool run_cook(const CookSteps& steps, const CookOptions& options, const CookPlan& plan,
              const CoreTables* core, const std::vector<const PackPlan*>& list, CookReport& report,
              std::string& error);
