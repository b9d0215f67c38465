/*
 * Chooses which pack plans to cook and leaves the cooking to run_cook. The lists hold pointers
 * into the plan, so the plan must stay alive and unchanged until run_cook returns.
 */
#include "cook/driver/cook_packs.h"

#include "cook/driver/build_cook_plan.h"
#include "cook/driver/core_tables.h"
#include "cook/driver/pack_is_current.h"
#include "cook/driver/run_cook.h"

namespace {

constexpr std::string_view kCorePack = "core";

} // namespace

bool cook_packs(const CookOptions& options, CookReport& report, std::string& error)
{
    CoreTables tables;
    if (!build_cook_plan(options, tables, error)) {
        return false;
    }
    std::vector<const PackPlan*> list;
    for (const PackPlan& pack : tables.packs) {
        // With force the currency check isn't even run. When every pack is current the list is
        // empty, and run_cook is still called with it.
        if (options.force || !pack_is_current(options, tables, pack)) {
            list.push_back(&pack);
        }
    }
    // The tables go in twice, as the plan and as the source of the core pack's entries.
    return run_cook(options, tables, &tables, list, report, error);
}

bool cook_named_packs(const CookOptions& options, const CookPlan& plan, const std::vector<std::string>& names,
                      CookReport& report, std::string& error)
{
    std::vector<const PackPlan*> list;
    for (const std::string& name : names) {
        const PackPlan* pack = find_pack_plan(plan, name);
        // The core pack is cooked from the data folder's tables, which a stored plan lacks.
        if (pack == nullptr || name == kCorePack) {
            error = "no pack " + name + " in the plan";
            return false;
        }
        list.push_back(pack);
    }
    return run_cook(options, plan, nullptr, list, report, error);
}
