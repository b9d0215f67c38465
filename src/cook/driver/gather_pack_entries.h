#pragma once

#include <string>

#include "cook/driver/core_tables.h"
#include "cook/driver/pack_cook_job.h"
#include "packs/cook_options.h"
#include "packs/cook_plan.h"

// The cook's first pass for one pack: converts each planned item of job.plan into an entry
// of job.builder with its source names, and lists the textures still to cook (once each,
// with the flags of their first use), sizing the texture slots and pending to match. The
// core-only kinds 6 to 9 need core; kinds outside 0 to 10 are skipped. False with
// job.error set at the first item that fails; the items after it are not converted.
bool gather_pack_entries(const CookOptions& options, const CookPlan& plan, const CoreTables* core,
                         PackCookJob& job);
