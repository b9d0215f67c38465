#pragma once

#include <string>
#include <vector>

#include "packs/cook_options.h"
#include "packs/cook_plan.h"
#include "packs/cook_report.h"

// Builds a fresh plan from the data folder and cooks every pack of it that is not current
// (every pack with force). False with the plan's or the first failing pack's message.
bool cook_packs(const CookOptions& options, CookReport& report, std::string& error);

// Cooks the named packs of a stored plan, without the core tables. "core" or a name the plan
// lacks fails with "no pack " + name + " in the plan" before anything is cooked.
bool cook_named_packs(const CookOptions& options, const CookPlan& plan, const std::vector<std::string>& names,
                      CookReport& report, std::string& error);
