#pragma once

// A core pack for the fuzz programs whose readers take their files from the packs: the
// entries a builder holds and a cook plan naming only the core pack, written into the
// scratch folder and opened by a library as the game opens it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_builder.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"

namespace qt_fuzz {

inline std::vector<std::uint8_t> bytes_of(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Writes builder's entries as the core pack under the scratch folder's `name` and opens the
// library on it. Nothing of an input can stop that, so a failure stops the program.
inline void open_core_pack(PackBuilder& builder, std::string_view name, PackLibrary& library)
{
    const std::string folder = scratch_folder() + "/" + std::string(name);
    const std::string data = folder + "/data";
    const std::string packs = folder + "/packs";
    write_plain(data + "/manifest.sexp", "(manifest)\n");
    write_plain(packs + "/.keep", "");
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    const std::uint64_t hash = pack_plan_hash(plan, plan.packs[0]);
    builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    std::string error;
    std::uint64_t size = 0;
    if (!write_pack_file(builder, pack_file_path(packs, "core"), data, hash, size, error) ||
        !library.open(data, packs, error)) {
        __builtin_trap();
    }
}

} // namespace qt_fuzz
