#pragma once

#include "packs/pack_cook.h"

// The asset cook behind the pack library: cook_packs and cook_named_packs.
class AssetCook : public PackCook {
public:
    bool cook_packs(const CookOptions& options, CookReport& report, std::string& error) override;
    bool cook_named_packs(const CookOptions& options, const CookPlan& plan,
                          const std::vector<std::string>& names, CookReport& report,
                          std::string& error) override;
};
