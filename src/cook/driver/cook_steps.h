#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cook/driver/cook_pack_textures.h"
#include "cook/driver/core_tables.h"
#include "cook/driver/pack_cook_job.h"
#include "cook/driver/parallel_for.h"
#include "packs/cook_options.h"
#include "packs/cook_plan.h"

// What run_cook calls for each pack and texture, and how it starts its workers: the real
// converters and writer by default, stand-ins in the driver's tests.
struct CookSteps {
    std::function<bool(const CookOptions&, const CookPlan&, const CoreTables*, PackCookJob&)> gather;
    std::function<bool(const std::string& path, const CookPlanTexture* source, bool make_mips,
                       CookedTexture& out, std::string& error)>
        cook_texture;
    std::function<bool(const CookOptions&, const CookPlan&, PackCookJob&, std::uint64_t& bytes)> write;
    WorkerStart start_worker;
};

// gather_pack_entries, cook_pack_textures, write_cooked_pack and std::thread.
CookSteps default_cook_steps();
