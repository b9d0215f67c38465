#pragma once

#include <cstdint>

#include "frontend/area_select/area_select_memory.h"
#include "packs/stage_table.h"
#include "world/data/route_graph.h"

// What the job map and the area tabs keep loaded between visits of the area select.
struct JobMapData {
    RouteGraph routes;
    std::int32_t route_stage = -1; // stage selector of `routes`, -1 none
    StageTable stages;
    bool stages_loaded = false;
    AreaSelectMemory memory; // the area_select layout by data address
};
