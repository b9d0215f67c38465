#include "packs/test_cook.h"

#include "packs/cook_plan_entry.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_writer.h"
#include "packs/source_stamp.h"
#include "support/test_support.h"

bool TestCook::write_pack(const CookOptions& options, const CookPlan& with_plan, const PackPlan& pack,
                          std::string& error)
{
    PackBuilder builder;
    // The core pack also carries the plan itself, as an unnamed entry, and lists the plan's inputs
    // as sources, so a changed input makes core stale.
    if (pack.name == "core") {
        builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(with_plan));
        builder.sources = with_plan.inputs;
    }
    for (const PackPlanItem& item : pack.items) {
        std::string bytes = qt_test::read_file(options.data_folder + "/" + item.name);
        builder.add_entry(pack_kind_sexp, kPackNoId, item.name,
                          std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        builder.sources.push_back(item.name);
    }
    std::uint64_t size = 0;
    if (!write_pack_file(builder, pack_file_path(options.packs_folder, pack.name), options.data_folder,
                         pack_plan_hash(with_plan, pack), size, error)) {
        return false;
    }
    // Reached after a successful write, so the list holds finished packs in the order they were
    // written.
    cooked.push_back(pack.name);
    return true;
}

bool TestCook::cook_packs(const CookOptions& options, CookReport&, std::string& error)
{
    // Counted before the failure test, so failed calls are included.
    ++full_cooks;
    if (fail) {
        error = "cook: test failure";
        return false;
    }
    for (const PackPlan& pack : plan.packs) {
        PackFile file;
        std::string scratch;
        // The order matters: the header may be read once the open has succeeded. A failed open
        // just means the pack needs cooking, so its message is dropped.
        bool current = pack_file_open(pack_file_path(options.packs_folder, pack.name), file, scratch) &&
                       file.header->plan_hash == pack_plan_hash(plan, pack) &&
                       pack_file_check_sources(file, options.data_folder);
        if ((options.force || !current) && !write_pack(options, plan, pack, error)) {
            return false;
        }
    }
    return true;
}

bool TestCook::cook_named_packs(const CookOptions& options, const CookPlan& with_plan,
                                const std::vector<std::string>& names, CookReport&, std::string& error)
{
    ++named_cooks;
    if (fail) {
        error = "cook: test failure";
        return false;
    }
    for (const std::string& name : names) {
        const PackPlan* pack = find_pack_plan(with_plan, name);
        // Names are handled one by one, so given "a" and then "core", "a" is already written when
        // the call fails.
        if (pack == nullptr || name == "core") {
            error = "no pack " + name + " in the plan";
            return false;
        }
        if (!write_pack(options, with_plan, *pack, error)) {
            return false;
        }
    }
    return true;
}
