#pragma once

#include <string>
#include <vector>

#include "packs/pack_cook.h"

// A small cook for the tests: every item of a pack becomes a kind-5 entry holding the
// bytes of the data file named by the item, which is also recorded as a source. The core
// pack gets the plan entry and the plan's inputs as sources.
class TestCook : public PackCook {
public:
    CookPlan plan;
    std::vector<std::string> cooked; // pack names written, in order
    int full_cooks = 0;
    int named_cooks = 0;
    bool fail = false;

    bool cook_packs(const CookOptions& options, CookReport& report, std::string& error) override;
    bool cook_named_packs(const CookOptions& options, const CookPlan& plan,
                          const std::vector<std::string>& names, CookReport& report,
                          std::string& error) override;

    bool write_pack(const CookOptions& options, const CookPlan& plan, const PackPlan& pack,
                    std::string& error);
};
