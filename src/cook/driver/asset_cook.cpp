/*
 * Forwards both overrides to the free functions of the same names; without the leading :: each
 * call would find the member itself and recurse.
 */
#include "cook/driver/asset_cook.h"

#include "cook/driver/cook_packs.h"

bool AssetCook::cook_packs(const CookOptions& options, CookReport& report, std::string& error)
{
    return ::cook_packs(options, report, error);
}

bool AssetCook::cook_named_packs(const CookOptions& options, const CookPlan& plan,
                                 const std::vector<std::string>& names, CookReport& report,
                                 std::string& error)
{
    return ::cook_named_packs(options, plan, names, report, error);
}
