#include "ui/stand/stand_load_calls.h"

#include <SDL3/SDL_thread.h>

#include "model/fighter_load.h"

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
    calls.start = [](std::function<bool()> task) {
        return std::async(std::launch::async, [task = std::move(task)] {
            // Background work: on a busy core the game thread goes first.
            SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_LOW);
            return task();
        });
    };
    return calls;
}
