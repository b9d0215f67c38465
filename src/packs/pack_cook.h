#pragma once

#include <string>
#include <vector>

#include "packs/cook_options.h"
#include "packs/cook_plan.h"
#include "packs/cook_report.h"

// The cook's entry points as the pack library calls them. The asset cook implements this;
// the library only holds a pointer, so the pack store does not link the cook.
class PackCook {
public:
    virtual ~PackCook() = default;

    // Builds a fresh plan from the data folder and cooks every pack that is not current
    // (all with force). After true the core pack exists in the packs folder.
    virtual bool cook_packs(const CookOptions& options, CookReport& report, std::string& error) = 0;

    // Cooks the named packs of plan; "core" or a name the plan lacks fails with
    // "no pack " + name + " in the plan".
    virtual bool cook_named_packs(const CookOptions& options, const CookPlan& plan,
                                  const std::vector<std::string>& names, CookReport& report,
                                  std::string& error) = 0;
};
