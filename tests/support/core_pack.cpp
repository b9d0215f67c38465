#include "support/core_pack.h"

#include <cstdint>
#include <vector>

#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"

namespace qt_test {

bool write_core_pack(PackBuilder& builder, const std::filesystem::path& cooked,
                     const std::filesystem::path& data, std::string& error)
{
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    const std::uint64_t hash = pack_plan_hash(plan, plan.packs[0]);
    builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    std::filesystem::create_directories(cooked);
    std::uint64_t size = 0;
    return write_pack_file(builder, pack_file_path(cooked.string(), "core"), data.string(), hash, size,
                           error);
}

} // namespace qt_test
