#pragma once

#include "packs/cook_options.h"
#include "packs/cook_plan.h"

// true when pack's file in the packs folder opens, carries pack's plan hash within plan,
// matches the check kept beside it (pack_check.h) and every source it records is unchanged (a touched but
// unchanged source has its new time written back). Never reports: any failure means the pack is to be cooked.
bool pack_is_current(const CookOptions& options, const CookPlan& plan, const PackPlan& pack);
