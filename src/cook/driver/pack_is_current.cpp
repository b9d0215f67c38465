#include "cook/driver/pack_is_current.h"

#include <string>

#include "base/plain_name.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_check.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/source_stamp.h"

namespace {

// A source name outside the data folder is not ours to read: such a pack is cooked again.
bool sources_are_plain_names(const PackFile& file)
{
    for (std::uint32_t i = 0; i < file.source_count(); ++i) {
        if (!is_plain_relative_name(pack_file_name_at(file, file.sources[i].name_offset))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool pack_is_current(const CookOptions& options, const CookPlan& plan, const PackPlan& pack)
{
    PackFile file;
    std::string ignored;
    if (!pack_file_open(pack_file_path(options.packs_folder, pack.name), file, ignored)) {
        return false;
    }
    // A pack damaged on disk (its bytes no longer those it was written with) is cooked again.
    const bool current = file.header->plan_hash == pack_plan_hash(plan, pack) && pack_check_matches(file) &&
                         sources_are_plain_names(file) && pack_file_check_sources(file, options.data_folder);
    pack_file_destroy(file);
    return current;
}
