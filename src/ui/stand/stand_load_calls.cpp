#include "ui/stand/stand_load_calls.h"

#include <memory>
#include <utility>

#include "model/fighter_load.h"
#include "ui/stand/stand_load_worker.h"

StandLoadCalls stand_scene_load_calls()
{
    StandLoadCalls calls;
    calls.plan = build_report_and_parts;
    // The meshes' bytes are made ready on the load's thread too: the upload's steps only
    // hand them over.
    calls.read = [](SceneFighter& fighter, FighterLoadPlan& plan) {
        if (!fighter_assets_read(fighter, plan))
            return false;
        fighter_mesh_bytes_stage(fighter, plan);
        return true;
    };
    calls.upload = fighter_meshes_upload_step;
    calls.release = fighter_packs_release;
    calls.close = fighter_packs_close;
    // One thread for every load of the stand (and of its copies), kept between loads.
    auto worker = std::make_shared<StandLoadWorker>();
    calls.start = [worker](std::function<bool()> task) { return worker->post(std::move(task)); };
    return calls;
}
